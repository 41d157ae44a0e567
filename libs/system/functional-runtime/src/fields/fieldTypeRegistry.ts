import { createKeyedRegistry } from '@mfe/interface/keyed-registry';

// The field's configuration record arrives with the functional configuration; a definition
// receives it as given.
type FieldConfig = Record<string, unknown>;

/** One field type: how a value of it is validated, shown and defaulted. */
export interface FieldTypeDefinition {
  id: string;
  validate(value: unknown, field: FieldConfig): string | null;
  formatForDisplay(value: unknown, field: FieldConfig, record?: Record<string, unknown>): string;
  defaultValue(): unknown;
  toSortValue?(value: unknown, field: FieldConfig): unknown;
  coerce?(value: unknown, field: FieldConfig): unknown;
  column?: {
    width?: number;
    flex?: number;
    align?: 'left' | 'center' | 'right';
    sortable?: boolean;
    filter?: 'text' | 'select' | null;
  };
  form?: { width?: 'full' | 'half'; inputKind?: string; controllerBound?: boolean; hidden?: boolean };
  crossDomainRef?: { domainRefKey: string; valueField: string; displayField: string };
  compositeScalar?: boolean;
}

// Filled at run time by capability modules (through the shell's registration hooks); starts empty.
// Two packages registering one id is a plugin collision: the second registration fails at once.
const fieldTypes = createKeyedRegistry<FieldTypeDefinition>({
  refuse: (id) =>
    new Error(
      `[functional-runtime] field-type '${id}' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo id. Verifique side-effect imports em cada consumidor.`,
    ),
});

export function registerFieldType(definition: FieldTypeDefinition): void {
  fieldTypes.register(definition.id, definition);
}

export function hasFieldType(id: string): boolean {
  return fieldTypes.has(id);
}

export function getFieldType(id: string): FieldTypeDefinition {
  const definition = fieldTypes.get(id);
  if (definition) return definition;
  if (fieldTypes.size() === 0) {
    throw new Error(
      `[functional-runtime] field-type '${id}' não registrado e o registry está VAZIO — nenhuma capability de formulário foi registrada neste host: confira a entrada da capability no mfe-registry desta implementação, se o host a recusou (requiresShared) e se o remoteEntry carregou.`,
    );
  }
  throw new Error(
    `[functional-runtime] field-type '${id}' não registrado. Verifique o campo 'type' no functional-config (typo? plugin de field-type não importado?). Field-types registrados: ${fieldTypes.keys().join(', ')}.`,
  );
}
