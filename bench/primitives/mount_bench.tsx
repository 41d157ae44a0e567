// Runs in the real web view (the start-up benchmark's bare WebKitGTK window): mounts 1,000
// primitives and the same 1,000 elements written by hand in React, alternating, and reports the
// median mount time of each and their ratio through the window's "bench" message handler.
import { Text, View } from '@mfe/primitives';
import type { CSSProperties } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

const COUNT = 1000;
const ROUNDS = 41;

const rowStyle: CSSProperties = { padding: 4, borderBottomWidth: 1, borderColor: '#ddd' };
const labelStyle: CSSProperties = { fontSize: 13, color: '#333' };

// 500 rows, each a view holding a text: 1,000 primitives.
function Primitives() {
  return (
    <View>
      {Array.from({ length: COUNT / 2 - 1 }, (_, i) => (
        <View key={i} style={rowStyle} testID={`row-${i}`}>
          <Text style={labelStyle}>Item {i}</Text>
        </View>
      ))}
      <Text>fim</Text>
    </View>
  );
}

// The same elements with the styles the primitives end up writing, by hand.
const viewBase: CSSProperties = { display: 'flex', flexDirection: 'column', alignItems: 'stretch', minWidth: 0 };
const handRow: CSSProperties = { ...viewBase, ...rowStyle, borderBottomStyle: 'solid' };

function HandWritten() {
  return (
    <div style={viewBase}>
      {Array.from({ length: COUNT / 2 - 1 }, (_, i) => (
        <div key={i} style={handRow} data-testid={`row-${i}`}>
          <span style={labelStyle}>Item {i}</span>
        </div>
      ))}
      <span>fim</span>
    </div>
  );
}

function report(message: string): void {
  const bench = (window as unknown as { webkit?: { messageHandlers?: { bench?: { postMessage(value: unknown): void } } } }).webkit?.messageHandlers?.bench;
  if (bench) bench.postMessage({ level: 'info', message });
  else console.log(message);
}

/** Milliseconds to mount the tree into a fresh container, layout included. */
function mount(Tree: () => JSX.Element): number {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  const start = performance.now();
  flushSync(() => root.render(<Tree />));
  void container.offsetHeight;
  const elapsed = performance.now() - start;
  root.unmount();
  container.remove();
  return elapsed;
}

const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;

function run(): void {
  const own: number[] = [];
  const hand: number[] = [];
  for (let i = 0; i < 5; i += 1) {
    mount(Primitives);
    mount(HandWritten);
  }
  for (let i = 0; i < ROUNDS; i += 1) {
    own.push(mount(Primitives));
    hand.push(mount(HandWritten));
  }
  const [p, h] = [median(own), median(hand)];
  report(`primitives-mount ${COUNT} primitives ${p.toFixed(2)} ms, hand-written ${h.toFixed(2)} ms, ratio ${(p / h).toFixed(2)} (target <= 1.15)`);
  report('primitives-mount done');
}

setTimeout(run, 100);
