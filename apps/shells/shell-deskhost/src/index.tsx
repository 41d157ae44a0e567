// The shell's module. Evaluating it performs the start-up side effects, in this order, before
// anything renders; the numbered steps without a call arrive with the parts that own them.
import { bootstrap } from './bootstrap/bootstrap';
import { installConsoleBridge } from './runtime/bridges/installConsoleBridge';
import { installDeskhostFetch } from './runtime/bridges/installDeskhostFetch';
import { exposeAutomationProbe } from './runtime/exposeAutomationProbe';

// 1. Schema node types and built-in layout slots register here.
// 2. Cross-origin requests go through the host's HTTP service from here on.
installDeskhostFetch();
// 3. The offline HTTP cache wraps that fetch here.
// 4. Console output goes to the host log from here on.
installConsoleBridge();
// 5. The script plug-in of the federation runtime registers here.
// End-to-end tests reach the stores only in a window under automation.
exposeAutomationProbe();
// 6. Mount.
bootstrap();
