/** What `afterNextPaint` needs from the window; tests hand in their own clock. */
export interface PaintScheduler {
  requestAnimationFrame?: (callback: () => void) => unknown;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
}

/** A hidden window draws no frames; past this wait the task runs without one. */
export const PAINT_FALLBACK_MS = 100;

function windowScheduler(): PaintScheduler {
  return {
    requestAnimationFrame: typeof requestAnimationFrame === 'function' ? (callback) => requestAnimationFrame(callback) : undefined,
    setTimeout: (callback, ms) => setTimeout(callback, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
  };
}

/**
 * Runs `task` once, after the frame that shows what was just rendered has been painted: an
 * animation frame callback runs before its frame is drawn, so the task goes to the task queue from
 * there. Scripts loaded by the task then no longer stand between the page and its first screen.
 * Returns a cancel function.
 */
export function afterNextPaint(task: () => void, scheduler: PaintScheduler = windowScheduler()): () => void {
  let done = false;
  const handles: unknown[] = [];
  const run = () => {
    if (done) return;
    done = true;
    for (const handle of handles) scheduler.clearTimeout(handle);
    task();
  };
  handles.push(scheduler.setTimeout(run, PAINT_FALLBACK_MS));
  scheduler.requestAnimationFrame?.(() => {
    if (!done) handles.push(scheduler.setTimeout(run, 0));
  });
  return () => {
    done = true;
    for (const handle of handles) scheduler.clearTimeout(handle);
  };
}
