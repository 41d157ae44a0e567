// The one place the loaders reach the Module Federation runtime. In the shell's build the
// federation plug-in makes this the page-global instance of the host "shell"; tests create their
// own instance with `init` before loading.
export { loadRemote, registerPlugins, registerRemotes } from '@module-federation/enhanced/runtime';
