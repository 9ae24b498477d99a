import '@/styles/main.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BootScreen } from '@/app/boot-screen';

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <BootScreen />
    </StrictMode>,
  );
} else {
  console.error('qalamor: #root is missing from the entry document');
}
