import type { ReactNode } from 'react';

/** Marks the paired station in the page, whatever it shows, without adding a box to the layout. */
export function PairedStationMark({ children }: { children: ReactNode }) {
  return (
    <div data-paired-station="" style={{ display: 'contents' }}>
      {children}
    </div>
  );
}
