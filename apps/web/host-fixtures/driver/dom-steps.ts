// Test-only: the DOM half of the page agent. Each step names its element by a
// CSS selector; a missing element or a disabled control fails the step rather
// than passing quietly, so a test sees what a user could not do.

export interface ElementState {
  tag: string;
  text: string;
  /** Every attribute but class and style (data-*, aria-*, name, value…). */
  attrs: Record<string, string>;
  disabled: boolean;
  value?: string;
  checked?: boolean;
  options?: Array<{ value: string; label: string; selected: boolean }>;
}

function find(selector: string): HTMLElement {
  const el = document.querySelector<HTMLElement>(selector);
  if (!el) throw new Error(`no element ${selector}`);
  return el;
}

function isDisabled(el: HTMLElement): boolean {
  if ((el as HTMLButtonElement).disabled === true) return true;
  return el.closest('[aria-disabled="true"]') !== null;
}

function stateOf(el: HTMLElement): ElementState {
  const attrs: Record<string, string> = {};
  for (const a of Array.from(el.attributes)) {
    if (a.name !== 'class' && a.name !== 'style') attrs[a.name] = a.value;
  }
  const state: ElementState = { tag: el.tagName.toLowerCase(), text: el.textContent ?? '', attrs, disabled: isDisabled(el) };
  if (el instanceof HTMLInputElement) {
    state.value = el.value;
    state.checked = el.checked;
  } else if (el instanceof HTMLSelectElement) {
    state.value = el.value;
    state.options = Array.from(el.options).map((o) => ({ value: o.value, label: o.text, selected: o.selected }));
  } else if (el instanceof HTMLTextAreaElement) {
    state.value = el.value;
  }
  return state;
}

export function readElement(selector: string): ElementState | null {
  const el = document.querySelector<HTMLElement>(selector);
  return el ? stateOf(el) : null;
}

/** Resolves with the element's state once it is there (or null once it is gone). */
export function waitForElement(selector: string, gone: boolean, timeoutMs: number): Promise<ElementState | null> {
  const deadline = performance.now() + timeoutMs;
  return new Promise((resolve, reject) => {
    const look = () => {
      const state = readElement(selector);
      if (gone ? state === null : state !== null) {
        resolve(state);
        return;
      }
      if (performance.now() > deadline) {
        reject(new Error(`timed out waiting for ${gone ? 'no ' : ''}${selector}`));
        return;
      }
      setTimeout(look, 25);
    };
    look();
  });
}

/** Clicks as a user would: a visually hidden radio or checkbox through its label. */
export function clickOn(selector: string): ElementState {
  const el = find(selector);
  if (isDisabled(el)) throw new Error(`disabled: ${selector}`);
  let target: HTMLElement = el;
  if (el instanceof HTMLInputElement && (el.type === 'radio' || el.type === 'checkbox')) {
    target = el.labels?.[0] ?? el.closest('label') ?? el;
  }
  target.click();
  return stateOf(el);
}

// React tracks the value it last rendered; the prototype's setter goes around
// that tracking so the following event is seen as a change.
function setNative(el: HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement, value: string): void {
  const proto = Object.getPrototypeOf(el) as object;
  const setter = Object.getOwnPropertyDescriptor(proto, 'value')?.set;
  if (!setter) throw new Error('value cannot be set');
  setter.call(el, value);
}

/** Types a value into a field, or picks an existing option of a choice. */
export function setValueOf(selector: string, value: string): ElementState {
  const el = find(selector);
  if (isDisabled(el)) throw new Error(`disabled: ${selector}`);
  if (el instanceof HTMLSelectElement) {
    if (!Array.from(el.options).some((o) => o.value === value)) throw new Error(`no option ${JSON.stringify(value)} in ${selector}`);
    setNative(el, value);
    el.dispatchEvent(new Event('change', { bubbles: true }));
  } else if (el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement) {
    el.focus();
    setNative(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  } else {
    throw new Error(`not a field: ${selector}`);
  }
  return stateOf(el);
}
