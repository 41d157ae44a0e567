import type { DropZoneProps } from '@mfe/interface';
import { useState, type DragEvent } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { acceptsDrag, readDragRecord } from './dragRecord';

/**
 * An area that takes drags from `Draggable`s of its `accept` group (any group without it). Drops of
 * anything else (files, text from other applications) are left to the browser.
 */
export function DropZone({ zoneId, accept, onDrop, activeStyle, children, style, ...rest }: DropZoneProps) {
  const [active, setActive] = useState(false);
  const onDragOver = (event: DragEvent) => {
    if (!acceptsDrag(readDragRecord(), accept)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'move';
    setActive(true);
  };
  const onDropEvent = (event: DragEvent) => {
    setActive(false);
    const record = readDragRecord();
    if (!acceptsDrag(record, accept)) return;
    event.preventDefault();
    const id = event.dataTransfer.getData('text/plain') || record.id;
    if (id) onDrop?.(id, zoneId);
  };
  return (
    <div
      {...rnToDomProps(rest)}
      style={active ? { ...style, ...activeStyle } : style}
      onDragOver={onDragOver}
      onDragEnter={onDragOver}
      onDragLeave={() => setActive(false)}
      onDrop={onDropEvent}
    >
      {children}
    </div>
  );
}
