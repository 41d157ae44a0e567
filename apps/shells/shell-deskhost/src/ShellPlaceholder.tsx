/**
 * First screen of the shell until the boot sequence lands: proves that the embedded
 * bundle runs under the host's policy and can reach the host.
 */
export function ShellPlaceholder() {
  return (
    <main data-testid="shell-placeholder" style={{ fontFamily: 'sans-serif', padding: 24 }}>
      <h1>Varnoq Shell</h1>
    </main>
  );
}
