import type { ReactNode } from 'react';

/** The filter bar above a list: controls in a row that wraps on phones, `end` pushed to the far side. */
export function Toolbar(props: { label?: string; end?: ReactNode; className?: string; children?: ReactNode }) {
  return (
    <div
      role="group"
      aria-label={props.label}
      className={`flex flex-wrap items-center gap-2 [&>*]:max-md:min-w-0 [&>*]:max-md:flex-1${props.className ? ` ${props.className}` : ''}`}
    >
      {props.children}
      {props.end ? <div className="flex flex-wrap items-center gap-2 md:ms-auto">{props.end}</div> : null}
    </div>
  );
}
