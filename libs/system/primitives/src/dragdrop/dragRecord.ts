/** The drag under way from a `Draggable`: its id and group. */
export interface DragRecord {
  id: string;
  group?: string;
}

// One per page. The browser hides the transfer data until the drop, so zones decide whether they
// accept a drag from this record.
let active: DragRecord | null = null;
let stopWatching: (() => void) | null = null;

export function readDragRecord(): DragRecord | null {
  return active;
}

export function clearDragRecord(): void {
  active = null;
  stopWatching?.();
  stopWatching = null;
}

/**
 * Records a drag. Any end of a drag on the page (a drop anywhere, or a drag end even when the
 * source element was removed meanwhile) clears it, so no record outlives its drag.
 */
export function setDragRecord(id: string, group?: string): void {
  clearDragRecord();
  active = group === undefined ? { id } : { id, group };
  if (typeof document === 'undefined') return;
  const end = () => clearDragRecord();
  // After the zone's own drop handler (bubbling, on the document), so the zone still reads the record.
  document.addEventListener('dragend', end, true);
  document.addEventListener('drop', end);
  stopWatching = () => {
    document.removeEventListener('dragend', end, true);
    document.removeEventListener('drop', end);
  };
}

/** Whether a zone that accepts `accept` (any group when absent) takes the drag under way. */
export function acceptsDrag(record: DragRecord | null, accept: string | undefined): record is DragRecord {
  return record !== null && (accept === undefined || record.group === accept);
}
