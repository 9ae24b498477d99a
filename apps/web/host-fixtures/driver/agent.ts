// Test-only: lets a functional test drive the page from outside the window. The
// page polls the test's listener (where the back end is in the fixture host's
// settings) for one step at a time, runs it and posts the outcome back. Only
// the host test pages import this; no product entry does.
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { clickOn, readElement, setValueOf, waitForElement, type ElementState } from './dom-steps';

/** The functional tests' listener (harness.SINK_PORT). */
const SINK = 'http://127.0.0.1:47811';

export type Outcome = { resolved: unknown } | { rejected: unknown };

export interface Step {
  id: number;
  op: string;
  [arg: string]: unknown;
}

/** Page-specific steps: the op name and what it resolves with. */
export type ExtraSteps = Record<string, (step: Step) => Promise<unknown>>;

function settle(promise: Promise<unknown>): Promise<Outcome> {
  return promise.then(
    (value) => ({ resolved: value === undefined ? null : value }),
    (error: unknown) => ({ rejected: error instanceof Error ? { error: error.message, name: error.name } : error }),
  );
}

function text(step: Step, key: string): string {
  const value = step[key];
  if (typeof value !== 'string' || value === '') throw new Error(`step ${step.op}: "${key}" must be a text`);
  return value;
}

function delay(ms: number): Promise<void> {
  return new Promise((done) => setTimeout(done, ms));
}

/** Waits until at least one toast is up (or the time is over) and lists them. */
async function toastsWithin(ms: number): Promise<Array<{ kind: string; text: string }>> {
  const deadline = performance.now() + ms;
  while (getToasts().length === 0 && performance.now() < deadline) await delay(25);
  return getToasts().map((t) => ({ kind: t.kind, text: t.text }));
}

async function report(kind: string, data: object): Promise<void> {
  await fetch(`${SINK}/report`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ kind, ...data }),
  });
}

const NEVER = new Promise<never>(() => {});

function runStep(step: Step, extra: ExtraSteps): Promise<unknown> {
  switch (step.op) {
    case 'invoke': {
      const bridge = window.__QALAMOR_BRIDGE__;
      if (!bridge) return Promise.reject(new Error('no host bridge'));
      return bridge.invoke(text(step, 'cmd'), (step.args as object | null | undefined) ?? undefined);
    }
    case 'read':
      return Promise.resolve(readElement(text(step, 'selector')));
    case 'wait':
      return waitForElement(text(step, 'selector'), step.gone === true, Number(step.timeout_ms ?? 10_000));
    case 'click':
      return Promise.resolve(clickOn(text(step, 'selector')));
    case 'set':
      return Promise.resolve(setValueOf(text(step, 'selector'), String(step.value ?? '')));
    case 'clear_toasts':
      clearToasts();
      return Promise.resolve(null);
    case 'toasts':
      return toastsWithin(Number(step.timeout_ms ?? 0));
    default: {
      const handler = extra[step.op];
      return handler ? handler(step) : Promise.reject(new Error(`unknown op ${step.op}`));
    }
  }
}

/**
 * Announces the page ("agent-ready" with its path), then runs the listener's
 * steps one after the other. "goto" answers first and then leaves the page, so
 * no poll of this page is left open for the next page's steps.
 */
export async function startAgent(extra: ExtraSteps = {}): Promise<void> {
  for (;;) {
    try {
      await report('agent-ready', { path: location.pathname });
      break;
    } catch {
      await delay(200);
    }
  }
  for (;;) {
    let step: Step | { id: null };
    try {
      step = (await (await fetch(`${SINK}/next`)).json()) as Step | { id: null };
    } catch {
      await delay(200);
      continue;
    }
    if (!step || step.id == null) continue;
    const leaveFor = step.op === 'goto' && typeof step.path === 'string' && step.path.startsWith('/') ? step.path : null;
    const outcome: Outcome = leaveFor !== null ? { resolved: null } : await settle(Promise.resolve().then(() => runStep(step, extra)));
    await report('result', { id: step.id, outcome }).catch((e: unknown) => console.warn('step outcome not reported', e));
    if (leaveFor !== null) {
      location.href = leaveFor;
      await NEVER;
    }
  }
}

export type { ElementState };
