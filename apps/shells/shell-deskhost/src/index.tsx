// The shell's module, in the first chunk the entry loads. Evaluating it performs the start-up side
// effects, in this order, before anything renders; the rest of the shell loads after the first
// screen is on the window (the station's tree from `App`, the paired runtime from the pairing root,
// which also registers the schema node types and the shell's layout slot kinds, step 1, and loads
// the libraries lent to remote micro-frontends before any remote).
import { bootstrap } from './bootstrap/bootstrap';
import { installConsoleBridge } from './station/bridges/installConsoleBridge';
import { installDeskhostFetch } from './station/bridges/installDeskhostFetch';
import { exposeAutomationProbe } from './station/exposeAutomationProbe';
import { installOfflineHttpCache } from './offline/installOfflineHttpCache';
import { registerCorsScriptPlugin } from '@mfe/mfe-loader';

// 2. Cross-origin requests go through the host's HTTP service from here on.
installDeskhostFetch();
// 3. The offline HTTP cache wraps that fetch here.
installOfflineHttpCache();
// 4. Console output goes to the host log from here on.
installConsoleBridge();
// 5. Remote scripts are created by the shell's plug-in of the federation runtime from here on.
registerCorsScriptPlugin();
// End-to-end tests reach the stores only in a window under automation.
exposeAutomationProbe();
// 6. Mount.
bootstrap();
