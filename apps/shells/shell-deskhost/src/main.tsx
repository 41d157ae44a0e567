import { createRoot } from 'react-dom/client';
import { ShellPlaceholder } from './ShellPlaceholder';

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(<ShellPlaceholder />);
}
