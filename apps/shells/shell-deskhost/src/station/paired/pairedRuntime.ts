// The paired station's runtime: a chunk of its own, loaded once the pairing root is on the window.
// Evaluating it loads every library lent to remote micro-frontends and registers the shell's own
// slot kinds, both before anything here renders and before any remote loads.
import { registerShellSlots } from '../../layout/slot-kinds/shellSlots';
// The libraries lent to remote micro-frontends: a shared module is published in the federation
// share scope only when the shell itself imports it, and one offered after the first screen is
// loaded by this import. A remote takes its shared modules synchronously, so all of them are in
// place before the first remote is loaded here. The list is SHARED_MODULES of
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

// Schema node types register here, and the shell's own layout slot kinds now; a library loaded
// later may replace any of them.
registerShellSlots();

export { PairedApp } from './PairedApp';
