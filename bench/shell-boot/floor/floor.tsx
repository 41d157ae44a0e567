// The smallest shell that still carries what every shell bundle must: React, React DOM, the
// router and the federation runtime. The shell's own bundle size is read against this one.
import { createInstance } from '@module-federation/runtime';
import { createRoot } from 'react-dom/client';
import { BrowserRouter, Route, Routes } from 'react-router-dom';

const federation = createInstance({ name: 'floor', remotes: [] });

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <BrowserRouter>
      <Routes>
        <Route path="*" element={<p>{federation.name}</p>} />
      </Routes>
    </BrowserRouter>,
  );
}
