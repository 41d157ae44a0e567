import { createRoot } from 'react-dom/client';
import { App } from './App';

/** Mounts `App` on the element with id "root"; a page without one renders nothing. */
export function bootstrap(): void {
  console.log('[shell-deskhost] bootstrap(): montando React...');
  const container = document.getElementById('root');
  if (!container) return;
  const root = createRoot(container);
  root.render(<App />);
  // A page the window left can go on running beside the one that replaced it: unmounting stops
  // its streams, senders and timers with the effects that started them.
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) root.unmount();
  });
}
