// A small menu or panel anchored to a button: closes on a click outside,
// on Escape (focus back to the button) and when the route changes.
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useLocation } from 'react-router';

export function usePopover<T extends HTMLElement = HTMLDivElement>() {
  const [open, setOpen] = useState(false);
  const buttonRef = useRef<HTMLButtonElement | null>(null);
  const panelRef = useRef<T | null>(null);
  const location = useLocation();

  const close = useCallback((refocus = false) => {
    setOpen(false);
    if (refocus) buttonRef.current?.focus();
  }, []);

  useEffect(() => setOpen(false), [location.pathname]);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      const target = event.target as Node;
      if (panelRef.current?.contains(target) || buttonRef.current?.contains(target)) return;
      setOpen(false);
    };
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        close(true);
      }
    };
    document.addEventListener('pointerdown', onPointer);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('pointerdown', onPointer);
      document.removeEventListener('keydown', onKey);
    };
  }, [open, close]);

  /** Opens (or closes) the menu from its button, focusing its first item once shown. */
  const toggleMenu = useCallback(() => {
    setOpen((was) => !was);
    requestAnimationFrame(() => focusFirstItem(panelRef.current));
  }, []);

  return { open, setOpen, toggle: () => setOpen((was) => !was), toggleMenu, close, buttonRef, panelRef };
}

/**
 * Arrow keys move between the menu's items (wrapping), Home and End jump,
 * Tab closes the menu and gives focus back to its button.
 */
export function menuKeyDown(event: KeyboardEvent<HTMLElement>, closeToButton: () => void): void {
  const items = Array.from(event.currentTarget.querySelectorAll<HTMLElement>('[role="menuitem"], [role="menuitemradio"]'));
  if (items.length === 0) return;
  const at = items.indexOf(document.activeElement as HTMLElement);
  const focus = (i: number) => items[(i + items.length) % items.length]?.focus();
  switch (event.key) {
    case 'ArrowDown':
      event.preventDefault();
      focus(at + 1);
      break;
    case 'ArrowUp':
      event.preventDefault();
      focus(at < 0 ? items.length - 1 : at - 1);
      break;
    case 'Home':
      event.preventDefault();
      focus(0);
      break;
    case 'End':
      event.preventDefault();
      focus(items.length - 1);
      break;
    case 'Tab':
      event.preventDefault();
      closeToButton();
      break;
  }
}

/** Focuses the first item of a menu once it has rendered. */
export function focusFirstItem(panel: HTMLElement | null): void {
  panel?.querySelector<HTMLElement>('[role="menuitem"], [role="menuitemradio"]')?.focus();
}
