// The action lock lives in the page kit; sign-in keeps importing it from here.
export { MIN_BUSY_MS, useActionLock } from '@/core/kit/use-action-lock';
