import { capabilityOwnerOf, recordCapabilityOwner, type OwnedCategory } from './capabilityOwners';
import {
  collisionMessage,
  declaredButMissingMessage,
  hostWinsMessage,
  missingIdentityHookMessage,
  missingIdentityMessage,
  overrideMessage,
  undeclaredMessage,
} from './capabilityMessages';
import type {
  CapabilityCategory,
  CapabilityRegisterContext,
  CapabilityRegistrationReport,
  CapabilityRegistrationSpec,
} from './capabilityTypes';
import { getSchemaNodeOwner, HOST_NODE_OWNER, registerSchemaNode } from './nodeRegistry';

/** One library's registration in progress: the context its `register` receives, then its report. */
export interface LibraryCapabilityRegistration {
  context: CapabilityRegisterContext;
  finish(): CapabilityRegistrationReport;
}

const CATEGORIES: CapabilityCategory[] = ['nodes', 'fieldTypes', 'formInputs', 'layoutParts', 'services'];

function emptyByCategory<T>(make: () => T): Record<CapabilityCategory, T> {
  return Object.fromEntries(CATEGORIES.map((category) => [category, make()])) as Record<CapabilityCategory, T>;
}

/**
 * The context a capability's `register` receives, and its report. Policy violations never throw:
 * they become the report's errors and warnings, which the loader logs. The precedence is the same
 * for every category: the host's piece wins unless the entry says `override: true`, a name already
 * claimed by another capability is refused, anything else registers with its owner recorded.
 */
export function createCapabilityRegistration(options: CapabilityRegistrationSpec): LibraryCapabilityRegistration {
  const { id, hooks } = options;
  const override = options.override === true;
  const declared = emptyByCategory<Set<string>>(() => new Set());
  for (const category of CATEGORIES) for (const name of options.declared?.[category] ?? []) declared[category].add(name);
  const registered = emptyByCategory<string[]>(() => []);
  const refused = emptyByCategory<Set<string>>(() => new Set());
  const errors: string[] = [];
  const warnings: string[] = [];

  function refuse(category: CapabilityCategory, name: string): false {
    refused[category].add(name);
    return false;
  }

  /** The declaration check; false when the name may not register. */
  function isDeclared(category: CapabilityCategory, name: string): boolean {
    if (declared[category].has(name)) return true;
    errors.push(undeclaredMessage(id, category, name));
    return false;
  }

  function accept(category: CapabilityCategory, name: string): void {
    if (!registered[category].includes(name)) registered[category].push(name);
  }

  /** Ownership and host precedence for the categories whose owners are kept here. */
  function claim(category: OwnedCategory, name: string, presentInHost: boolean): boolean {
    const current = capabilityOwnerOf(category, name);
    if (current !== undefined && current !== id) {
      errors.push(collisionMessage(category, name, current, id));
      return refuse(category, name);
    }
    if (current === undefined && presentInHost) {
      if (!override) {
        warnings.push(hostWinsMessage(category, name, id));
        return refuse(category, name);
      }
      warnings.push(overrideMessage(category, name, id));
    }
    recordCapabilityOwner(category, name, id);
    accept(category, name);
    return true;
  }

  function registerDefinition(
    category: 'fieldTypes' | 'formInputs',
    definition: unknown,
    identity: ((definition: unknown) => string | undefined) | undefined,
    presence: ((name: string) => boolean) | undefined,
    handOver: (definition: unknown) => void,
  ): void {
    const what = category === 'fieldTypes' ? 'field-type' : 'form-input';
    if (!identity) {
      errors.push(missingIdentityHookMessage(id, what));
      return;
    }
    const name = identity(definition);
    if (typeof name !== 'string' || name === '') {
      errors.push(missingIdentityMessage(id, what));
      return;
    }
    if (!isDeclared(category, name) || registered[category].includes(name)) return;
    if (claim(category, name, presence?.(name) ?? false)) handOver(definition);
  }

  const context: CapabilityRegisterContext = {
    schema: {
      registerNode(type, renderer) {
        if (!isDeclared('nodes', type) || registered.nodes.includes(type)) return;
        const current = getSchemaNodeOwner(type);
        if (current !== undefined && current !== HOST_NODE_OWNER && current !== id) {
          errors.push(collisionMessage('nodes', type, current, id));
          refuse('nodes', type);
          return;
        }
        if (current === HOST_NODE_OWNER) {
          if (!override) {
            warnings.push(hostWinsMessage('nodes', type, id));
            refuse('nodes', type);
            return;
          }
          warnings.push(overrideMessage('nodes', type, id));
        }
        registerSchemaNode(type, renderer, id);
        accept('nodes', type);
      },
    },
    fields: {
      registerFieldType(definition) {
        registerDefinition('fieldTypes', definition, hooks.fieldTypeName, hooks.hasFieldType, hooks.registerFieldType);
      },
    },
    forms: {
      registerFormInput(definition) {
        registerDefinition('formInputs', definition, hooks.formInputName, hooks.hasFormInput, hooks.registerFormInput);
      },
    },
    slots: {
      register(component, variant, renderer) {
        if (!isDeclared('layoutParts', component)) return;
        // One capability may register several variants of the component it owns.
        const ownsAlready = capabilityOwnerOf('layoutParts', component) === id;
        if (ownsAlready || claim('layoutParts', component, false)) hooks.registerLayoutPart(component, variant, renderer);
      },
    },
  };

  function finish(): CapabilityRegistrationReport {
    const report = { id, registered: emptyByCategory<string[]>(() => []), errors: [...errors], warnings: [...warnings] };
    for (const category of CATEGORIES) {
      if (category === 'services') {
        report.registered.services = [...declared.services];
        continue;
      }
      report.registered[category] = [...registered[category]];
      for (const name of declared[category]) {
        if (!registered[category].includes(name) && !refused[category].has(name)) {
          report.errors.push(declaredButMissingMessage(id, category, name));
        }
      }
    }
    return report;
  }

  return { context, finish };
}
