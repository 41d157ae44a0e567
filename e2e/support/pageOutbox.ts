/**
 * Script text that binds `outbox` to the page's one outbox, taken from the shell's shared
 * "@mfe/interface" (the module remotes receive), and waits until its stored queue is read.
 * Splice it at the top of an async function run in the page.
 */
export const PAGE_OUTBOX = `
  const shell = window.__FEDERATION__.__INSTANCES__.find((i) => i.name === 'shell');
  const shared = shell.shareScopeMap.default['@mfe/interface'];
  const mod = (await shared[Object.keys(shared)[0]].get())();
  const outbox = mod.createWebOutboxCapability();
  await outbox.ready();`;
