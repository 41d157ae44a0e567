// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { afterNextPaint, PAINT_FALLBACK_MS, type PaintScheduler } from './afterNextPaint';

/** A window whose frames and timers run only when the test says so. */
function manualWindow({ frames }: { frames: boolean }) {
  const frameCallbacks: Array<() => void> = [];
  const timers = new Map<number, { callback: () => void; ms: number }>();
  let next = 0;
  const scheduler: PaintScheduler = {
    requestAnimationFrame: frames ? (callback) => frameCallbacks.push(callback) : undefined,
    setTimeout: (callback, ms) => {
      timers.set(++next, { callback, ms });
      return next;
    },
    clearTimeout: (handle) => timers.delete(handle as number),
  };
  return {
    scheduler,
    paintFrame: () => frameCallbacks.splice(0).forEach((callback) => callback()),
    /** Runs the pending timers that are due within `ms`. */
    elapse: (ms: number) => {
      for (const [id, timer] of [...timers]) {
        if (timer.ms > ms) continue;
        timers.delete(id);
        timer.callback();
      }
    },
    pendingTimers: () => timers.size,
  };
}

describe('afterNextPaint', () => {
  it('runs the task in a task after the next frame, not inside it, and only once', () => {
    const page = manualWindow({ frames: true });
    const task = vi.fn();
    afterNextPaint(task, page.scheduler);
    page.paintFrame();
    expect(task).not.toHaveBeenCalled();
    page.elapse(0);
    expect(task).toHaveBeenCalledTimes(1);
    page.elapse(PAINT_FALLBACK_MS);
    expect(task).toHaveBeenCalledTimes(1);
    expect(page.pendingTimers()).toBe(0);
  });

  it.each([
    ['draws no frame (a hidden window)', true],
    ['has no animation frames at all', false],
  ])('still runs the task after the fallback wait when the window %s', (_case, frames) => {
    const page = manualWindow({ frames });
    const task = vi.fn();
    afterNextPaint(task, page.scheduler);
    page.elapse(0);
    expect(task).not.toHaveBeenCalled();
    page.elapse(PAINT_FALLBACK_MS);
    expect(task).toHaveBeenCalledTimes(1);
  });

  it('never runs a cancelled task', () => {
    const page = manualWindow({ frames: true });
    const task = vi.fn();
    const cancel = afterNextPaint(task, page.scheduler);
    cancel();
    page.paintFrame();
    page.elapse(PAINT_FALLBACK_MS);
    expect(task).not.toHaveBeenCalled();
  });
});
