import { hasFieldType, hasFormInput, registerFieldType, registerFormInput, type FieldTypeDefinition, type FormInputDefinition } from '@mfe/functional-form';
import type { SlotRenderer } from '@mfe/interface';
import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { MfeEntry } from '@mfe/mfe-registry';
import {
  checkManifestAgainstRegistry,
  createCapabilityRegistration,
  type LibraryCapabilityModule,
  type CapabilityRegisterContext,
  type CapabilityRegistrationReport,
} from '@mfe/schema';
import { checkSharedRequirements } from './checkSharedRequirements';
import { hostShared } from './hostShared';
import { findLibraryModule } from './moduleShapes';

export interface LibraryCapabilityOutcome {
  report: CapabilityRegistrationReport | null;
  /** Why the library was not registered; empty when it was accepted. */
  refused: string[];
}

export type RegisterSlot = (component: string, variant: string, renderer: SlotRenderer) => void;

export interface RegisterLibraryCapabilityArgs {
  entry: MfeEntry;
  module: unknown;
  registerSlot: RegisterSlot;
}

// Accepted libraries register once per page, even when a forced reload loads them again: an
// outcome is only ever recorded for a key not yet held (it is looked up first).
const acceptedOutcomes = createKeyedRegistry<LibraryCapabilityOutcome>('replace');

function outcomeKey(entry: MfeEntry): string {
  return `${entry.id}@${entry.version ?? ''}@${entry.remoteUrl ?? ''}`;
}

function identity(key: 'id' | 'kind') {
  return (definition: unknown): string | undefined => {
    const value = typeof definition === 'object' && definition !== null ? (definition as Record<string, unknown>)[key] : undefined;
    return typeof value === 'string' ? value : undefined;
  };
}

/** The registration context of a library with `provides`, writing into the shell's own registries. */
function registerDeclaredVocabulary(entry: MfeEntry, register: (ctx: CapabilityRegisterContext) => void, registerSlot: RegisterSlot) {
  const registration = createCapabilityRegistration({
    id: entry.id,
    declared: entry.provides,
    override: entry.override === true,
    hooks: {
      registerFieldType: (definition) => registerFieldType(definition as FieldTypeDefinition),
      registerFormInput: (definition) => registerFormInput(definition as FormInputDefinition),
      registerLayoutPart: (component, variant, renderer) => registerSlot(component, variant, renderer as SlotRenderer),
      fieldTypeName: identity('id'),
      formInputName: identity('kind'),
      hasFieldType,
      hasFormInput,
    },
  });
  register(registration.context);
  return registration.finish();
}

/** Registers a loaded library remote's vocabulary and says what happened (never throws for policy). */
export function registerLibraryCapability({ entry, module, registerSlot }: RegisterLibraryCapabilityArgs): LibraryCapabilityOutcome {
  const key = outcomeKey(entry);
  const remembered = acceptedOutcomes.get(key);
  if (remembered) return remembered;

  const reasons = checkSharedRequirements(entry, hostShared);
  if (reasons.length > 0) return { report: null, refused: reasons };

  const library: LibraryCapabilityModule | undefined = findLibraryModule(module);
  if (!library?.register) return { report: null, refused: [] };

  const findings = checkManifestAgainstRegistry(entry.id, entry.version, library.manifest);
  if (findings.length > 0) return { report: null, refused: findings };

  const register = library.register.bind(library);
  let outcome: LibraryCapabilityOutcome;
  if (entry.provides) {
    outcome = { report: registerDeclaredVocabulary(entry, register, registerSlot), refused: [] };
  } else {
    // Without a declaration the library only adds layout parts, straight into the slot registry.
    const slotsOnly: Pick<CapabilityRegisterContext, 'slots'> = { slots: { register: registerSlot } };
    register(slotsOnly as CapabilityRegisterContext);
    outcome = { report: null, refused: [] };
  }
  acceptedOutcomes.register(key, outcome);
  return outcome;
}
