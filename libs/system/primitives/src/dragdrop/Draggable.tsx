import type { DraggableProps } from '@mfe/interface';
import { useEffect, type DragEvent } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { clearDragRecord, readDragRecord, setDragRecord } from './dragRecord';

/** A block that can be dragged onto a `DropZone`; a disabled one is a plain block. */
export function Draggable({ dragId, dragGroup, disabled, children, style, ...rest }: DraggableProps) {
  // A draggable removed during its own drag gets no drag end: its record goes with it.
  useEffect(() => () => {
    if (readDragRecord()?.id === dragId) clearDragRecord();
  }, [dragId]);
  if (disabled) {
    return (
      <div {...rnToDomProps(rest)} style={style}>
        {children}
      </div>
    );
  }
  const onDragStart = (event: DragEvent) => {
    event.dataTransfer.effectAllowed = 'move';
    event.dataTransfer.setData('text/plain', dragId);
    setDragRecord(dragId, dragGroup);
  };
  return (
    <div {...rnToDomProps(rest)} draggable style={{ ...style, cursor: 'grab' }} onDragStart={onDragStart} onDragEnd={clearDragRecord}>
      {children}
    </div>
  );
}
