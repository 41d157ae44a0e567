import { createContext, type ReactNode } from 'react';

/**
 * The outlet of the screen being drawn. Regions hand it to their `mfe-container` slots directly;
 * container slots render their children through `renderSlotConfigs`, which reads it here so that
 * an `mfe-container` nested in a container receives it too.
 */
export const SlotOutletContext = createContext<ReactNode>(null);
SlotOutletContext.displayName = 'SlotOutletContext';
