import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { FunctionalOperation } from '../config/functionalConfig';

/** A screen mode: which operation intents it offers and whether rows may be picked for bulk work. */
export interface ControllerModeDefinition {
  id: string;
  availableOperationIntents: string[];
  allowsSelection: boolean;
}

const modes = createKeyedRegistry<ControllerModeDefinition>('replace');

/** Adds a mode, or replaces the one with the same id. */
export function registerControllerMode(definition: ControllerModeDefinition): void {
  modes.register(definition.id, definition);
}

export function getControllerMode(id: string): ControllerModeDefinition | undefined {
  return modes.get(id);
}

/** The operations a mode offers (those whose `intent` it lists); all of them for an unknown mode. */
export function getAvailableOperations(modeId: string, operations: Record<string, FunctionalOperation>): Record<string, FunctionalOperation> {
  const mode = modes.get(modeId);
  if (!mode) return operations;
  return Object.fromEntries(
    Object.entries(operations).filter(([, operation]) => typeof operation.intent === 'string' && mode.availableOperationIntents.includes(operation.intent)),
  );
}

registerControllerMode({ id: 'list', availableOperationIntents: ['create'], allowsSelection: true });
registerControllerMode({ id: 'view', availableOperationIntents: ['update', 'delete'], allowsSelection: false });
registerControllerMode({ id: 'edit', availableOperationIntents: ['update', 'delete'], allowsSelection: false });
registerControllerMode({ id: 'create', availableOperationIntents: ['create'], allowsSelection: false });
