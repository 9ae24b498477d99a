// Test-only page: known Arabic words and phrases of the UI's screens in the UI's own face
// and style sheet, one per fixed box, so a test can compare the window's drawing of each
// box with a browser's drawing of the same page. Ready once the faces have loaded.
import '@/styles/main.css';
import { startAgent } from '../driver/agent';

/**
 * Words first, each a run of its own: final ي, ئ with its hamza, dotted letters before and
 * after a final form, tanween last, a shadda. Then whole phrases of the screens.
 */
export const SAMPLES = ['في', 'بي', 'ئ', 'البريد', 'الإلكتروني', 'أنشئ', 'حساباً', 'نقداً', 'مشفّرة', 'أنشئ حساباً', 'مدفوعة جزئياً'];

export const BOX = { top: 20, height: 68, right: 40, width: 760, fontPx: 44 };

function show(): void {
  const boxes = SAMPLES.map((sample, i) => {
    const box = document.createElement('div');
    box.dataset.sample = String(i);
    box.className = 'font-sans';
    box.textContent = sample;
    Object.assign(box.style, {
      position: 'absolute',
      top: `${BOX.top + i * BOX.height}px`,
      right: `${BOX.right}px`,
      width: `${BOX.width}px`,
      height: `${BOX.height}px`,
      fontSize: `${BOX.fontPx}px`,
      lineHeight: `${BOX.height}px`,
      whiteSpace: 'nowrap',
      overflow: 'hidden',
      color: '#000',
    });
    return box;
  });
  document.body.style.background = '#fff';
  document.getElementById('stage')!.replaceChildren(...boxes);
  void document.fonts.ready.then(() => {
    document.body.dataset.textReady = '';
  });
}

show();
// In the host the test drives the page; in a plain browser nobody listens.
if (window.__QALAMOR_BRIDGE__) void startAgent({});
