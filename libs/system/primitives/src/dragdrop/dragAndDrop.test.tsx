import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Draggable } from './Draggable';
import { clearDragRecord, readDragRecord } from './dragRecord';
import { DropZone } from './DropZone';

afterEach(() => clearDragRecord());

/** A transfer object as the browser hands it over: data written at drag start is read at the drop. */
function transfer() {
  const data = new Map<string, string>();
  return {
    effectAllowed: '',
    dropEffect: '',
    setData: (type: string, value: string) => void data.set(type, value),
    getData: (type: string) => data.get(type) ?? '',
  };
}

function Board({ accept, onDrop }: { accept?: string; onDrop: (id: string, zone: string) => void }) {
  return (
    <>
      <Draggable testID="card" dragId="card-1" dragGroup="lane-a">
        Cartão
      </Draggable>
      <DropZone testID="zone" zoneId="z1" accept={accept} onDrop={onDrop} style={{ color: 'black' }} activeStyle={{ color: 'green' }}>
        Destino
      </DropZone>
    </>
  );
}

describe('drag and drop', () => {
  it('a zone of another group neither activates nor reports the drop', () => {
    const onDrop = vi.fn();
    render(<Board accept="lane-b" onDrop={onDrop} />);
    const dataTransfer = transfer();
    fireEvent.dragStart(screen.getByTestId('card'), { dataTransfer });
    expect(fireEvent.dragOver(screen.getByTestId('zone'), { dataTransfer })).toBe(true);
    expect(screen.getByTestId('zone').style.color).toBe('black');
    fireEvent.drop(screen.getByTestId('zone'), { dataTransfer });
    expect(onDrop).not.toHaveBeenCalled();
  });

  it('a zone without accept activates, takes the drop and reports the id and the zone', () => {
    const onDrop = vi.fn();
    render(<Board onDrop={onDrop} />);
    const dataTransfer = transfer();
    fireEvent.dragStart(screen.getByTestId('card'), { dataTransfer });
    expect(fireEvent.dragOver(screen.getByTestId('zone'), { dataTransfer })).toBe(false);
    expect(screen.getByTestId('zone').style.color).toBe('green');
    fireEvent.drop(screen.getByTestId('zone'), { dataTransfer });
    expect(onDrop).toHaveBeenCalledWith('card-1', 'z1');
    expect(screen.getByTestId('zone').style.color).toBe('black');
    expect(readDragRecord()).toBeNull();
  });

  it('a drop of something no draggable started (a file, outside text) is left to the browser', () => {
    const onDrop = vi.fn();
    render(<Board onDrop={onDrop} />);
    expect(fireEvent.drop(screen.getByTestId('zone'), { dataTransfer: transfer() })).toBe(true);
    expect(onDrop).not.toHaveBeenCalled();
  });

  it('a drag that ends outside any zone leaves no record, even when its source was removed meanwhile', () => {
    function Vanishing() {
      const [shown, setShown] = useState(true);
      return (
        <>
          {shown && <Draggable testID="card" dragId="card-1" />}
          <button type="button" onClick={() => setShown(false)}>
            remover
          </button>
        </>
      );
    }
    render(<Board onDrop={() => {}} />);
    fireEvent.dragStart(screen.getByTestId('card'), { dataTransfer: transfer() });
    fireEvent.dragEnd(document.body);
    expect(readDragRecord()).toBeNull();

    const { unmount } = render(<Vanishing />);
    fireEvent.dragStart(screen.getAllByTestId('card')[1], { dataTransfer: transfer() });
    expect(readDragRecord()).toEqual({ id: 'card-1' });
    act(() => screen.getByRole('button', { name: 'remover' }).click());
    expect(readDragRecord()).toBeNull();
    unmount();
  });

  it('a disabled draggable cannot be dragged and shows no grab cursor', () => {
    render(<Draggable testID="card" dragId="x" disabled style={{ color: 'red' }} />);
    const card = screen.getByTestId('card');
    expect([card.getAttribute('draggable'), card.style.cursor]).toEqual([null, '']);
    fireEvent.dragStart(card, { dataTransfer: transfer() });
    expect(readDragRecord()).toBeNull();
  });
});
