// One palette for the whole shell: the top bar button, the mobile search button
// and Ctrl/Cmd + K all open the same one.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { CommandPalette, otherModalOpen } from './command-palette';
import type { PaletteSource } from './entries';
import { PALETTE_OUTSIDE_PROVIDER } from './strings';

export interface PaletteControls {
  open: () => void;
  close: () => void;
  toggle: () => void;
  isOpen: boolean;
}

const PaletteContext = createContext<PaletteControls | null>(null);

/**
 * Ctrl + K or Cmd + K anywhere calls `toggle`; the browser's own use of the keys is prevented.
 * Nothing happens while another modal dialog is open: the palette would sit outside its focus trap.
 */
export function usePaletteShortcut(toggle: () => void): void {
  const latest = useRef(toggle);
  useEffect(() => {
    latest.current = toggle;
  }, [toggle]);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      // The code keeps the shortcut on an Arabic keyboard layout, where the key reads "ن".
      if (event.code !== 'KeyK' && event.key.toLowerCase() !== 'k') return;
      event.preventDefault();
      if (!event.repeat && !otherModalOpen()) latest.current();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}

/** Mount inside the company context and the router; `sources` give the local entries. */
export function PaletteProvider(props: { sources: readonly PaletteSource[]; children: ReactNode }) {
  const [isOpen, setIsOpen] = useState(false);
  const open = useCallback(() => setIsOpen(true), []);
  const close = useCallback(() => setIsOpen(false), []);
  const toggle = useCallback(() => setIsOpen((was) => !was), []);
  usePaletteShortcut(toggle);

  // Going elsewhere (history buttons included) closes it.
  const location = useLocation();
  useEffect(() => {
    setIsOpen(false);
  }, [location.pathname]);

  const controls = useMemo(() => ({ open, close, toggle, isOpen }), [open, close, toggle, isOpen]);
  return (
    <PaletteContext.Provider value={controls}>
      {props.children}
      {isOpen && <CommandPalette sources={props.sources} onClose={close} />}
    </PaletteContext.Provider>
  );
}

export function usePalette(): PaletteControls {
  const controls = useContext(PaletteContext);
  if (!controls) throw new Error(PALETTE_OUTSIDE_PROVIDER);
  return controls;
}
