/** A predicate over the draft that decides whether a field exists in the form. */
export interface FunctionalFieldVisibleIf {
  key?: string;
  equals?: unknown;
  notEquals?: unknown;
  in?: unknown[];
  all?: FunctionalFieldVisibleIf[];
}

/** One entry of a field's ordered validator chain: its type code, its own message, its parameters. */
export interface FieldValidatorParams {
  type: string;
  message?: string;
  [parameter: string]: unknown;
}

export interface FunctionalFieldValidationRules {
  regex?: string;
  regexMessage?: string;
  min?: number;
  max?: number;
  minLength?: number;
  maxLength?: number;
  minItems?: number;
  maxItems?: number;
}

export type FunctionalFieldOption = string | { value: unknown; label?: string; [extra: string]: unknown };

/** One field of a domain's records. Unknown keys are carried for the screens that read them. */
export interface FunctionalFieldDefinition {
  key: string;
  label: string;
  type: string;
  /** JSONPath of the value when it does not live at `record[key]`. */
  path?: string;
  required?: boolean;
  options?: FunctionalFieldOption[];
  searchable?: boolean;
  validate?: FunctionalFieldValidationRules;
  visibleIf?: FunctionalFieldVisibleIf;
  validator?: string;
  validators?: FieldValidatorParams[];
  submitAs?: { container: string; typeCode?: string };
  width?: 'half' | 'full';
  readonly?: boolean;
  default?: unknown;
  dependsOn?: string;
  optionsSource?: { serviceId?: string; endpoint?: string; valueField?: string; displayField?: string; [extra: string]: unknown };
  [extra: string]: unknown;
}

export type FunctionalHttpMethod = 'GET' | 'POST' | 'PATCH' | 'PUT' | 'DELETE';

/** One REST operation of a domain. Keys the runtime does not read are carried for the screens. */
export interface FunctionalOperation {
  method: FunctionalHttpMethod;
  path: string;
  pathParams?: string[];
  /** URL name → the name of the call parameter that feeds it (else the URL name itself). */
  queryParams?: Record<string, string>;
  serviceId?: string;
  defaultParams?: Record<string, unknown>;
  detailOperationId?: string;
  label?: string;
  intent?: string;
  offline?: 'queue' | 'block';
  offlineMessage?: string;
  [extra: string]: unknown;
}

/** The JSON description of a domain: its fields and its REST operations. */
export interface FunctionalConfig {
  domain: string;
  displayName: string;
  serviceId: string;
  primaryKey: string;
  singleton?: boolean;
  fields: FunctionalFieldDefinition[];
  operations: Record<string, FunctionalOperation>;
  cache?: { strategy?: string; ttlSeconds?: number; key?: string };
  offline?: { supported?: boolean };
  [extra: string]: unknown;
}
