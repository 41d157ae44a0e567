// The shell's module. Evaluating it performs the start-up side effects, in this order, before
// anything renders; the numbered steps without a call arrive with the parts that own them.
import { bootstrap } from './bootstrap/bootstrap';
import { registerShellSlots } from './layout/slot-kinds/shellSlots';
import { installConsoleBridge } from './station/bridges/installConsoleBridge';
import { installDeskhostFetch } from './station/bridges/installDeskhostFetch';
import { exposeAutomationProbe } from './station/exposeAutomationProbe';
import { installOfflineHttpCache } from './offline/installOfflineHttpCache';
import { registerCorsScriptPlugin } from '@mfe/mfe-loader';
// The libraries lent to remote micro-frontends: a shared module is published in the federation
// share scope only when the shell itself imports it, so each entry is imported here for that alone.
// React and the router are lent the same way. The list is SHARED_MODULES of
// "@mfe/mfe-loader/shared-modules", and a test holds the two together.
import '@mfe/interface';
import '@mfe/shell-messages';
import '@mfe/storefront-telemetry';
import '@mfe/functional-runtime';
import '@mfe/functional-form';
import '@mfe/schema';
import '@mfe/schema/resolve';
import '@mfe/schema/icons';
import 'react';
import 'react-dom';
import 'react/jsx-runtime';
import 'react-router-dom';

// 1. Schema node types register here, and the shell's own layout slot kinds now.
registerShellSlots();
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
