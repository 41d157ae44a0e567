import { createRoot } from 'react-dom/client';
import { App } from './App';

/** Mounts `App` on the element with id "root"; a page without one renders nothing. */
export function bootstrap(): void {
  console.log('[shell-deskhost] bootstrap(): montando React...');
  const container = document.getElementById('root');
  if (!container) return;
  createRoot(container).render(<App />);
}
