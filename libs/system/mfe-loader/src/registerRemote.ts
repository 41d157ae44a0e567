import { registerRemotes } from './federationRuntime';

// Remote name → the entry URL it was registered under; one URL per name for the page's life.
const registeredRemotes = new Map<string, string>();

/** Registers a remote with the federation runtime once; a second URL for the same name is refused. */
export function registerRemote(remoteName: string, remoteUrl: string): void {
  if (!remoteName || !remoteUrl) throw new Error('registerRemote precisa de remoteName e remoteUrl');
  const existing = registeredRemotes.get(remoteName);
  if (existing === remoteUrl) return;
  if (existing !== undefined) {
    throw new Error(
      `registerRemote: conflito de configuracao para o remote "${remoteName}". Ja registrado com entry "${existing}", recebida URL divergente "${remoteUrl}". Isso indica drift do mfe-registry — resolva a origem (registry/functional-config), nao registre o mesmo nome com URLs diferentes.`,
    );
  }
  registerRemotes([{ name: remoteName, entry: remoteUrl }], { force: false });
  registeredRemotes.set(remoteName, remoteUrl);
}
