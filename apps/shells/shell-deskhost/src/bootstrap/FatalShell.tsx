import { ShellFatalLayer } from '@mfe/shell-messages';

const reloadWindow = () => window.location.reload();

/** The fatal layer with the desktop shell's label; its only action reloads the window. */
export function FatalShell() {
  return <ShellFatalLayer shellLabel="Shell desktop (Deskhost)" primaryActionLabel="Recarregar janela" onPrimaryAction={reloadWindow} />;
}
