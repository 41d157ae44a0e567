import { init } from '@module-federation/enhanced/runtime';

/** Exposed path ("./x") → the module it yields (a `ThrowingModule` fails when evaluated). */
export type FakeRemoteExposes = Record<string, unknown>;

// Remote name → its exposed modules; tests add remotes under fresh names.
const remotes = new Map<string, FakeRemoteExposes>();
let started = false;

/**
 * Test support: the real federation runtime (host "shell") whose remote entries are containers
 * made in memory instead of scripts, so the loaders run their whole path without a network.
 */
export function addFakeRemote(remoteName: string, exposes: FakeRemoteExposes): void {
  remotes.set(remoteName, exposes);
  if (started) return;
  started = true;
  init({
    name: 'shell',
    remotes: [],
    plugins: [
      {
        name: 'fake-remote-containers',
        loadEntry: ({ remoteInfo }) => {
          const exposed = remotes.get(remoteInfo.name);
          if (!exposed) throw new Error(`no fake remote "${remoteInfo.name}"`);
          return {
            init: () => undefined,
            get: (path: string) => {
              if (!Object.hasOwn(exposed, path)) throw new Error(`Module "${path}" does not exist in container.`);
              const value = exposed[path];
              return async () => (value instanceof ThrowingModule ? value.fail() : value);
            },
          };
        },
      },
    ],
  });
}

/** An exposed module whose evaluation throws, as a remote script with a fault would. */
export class ThrowingModule {
  constructor(private readonly error: Error) {}
  fail(): never {
    throw this.error;
  }
}

