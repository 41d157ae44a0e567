import type { ComponentType } from 'react';
import type { SchemaOfflineStoreClient, SchemaOutboxClient } from '../offline/offlineTypes';

/** A flat record of cross-platform style properties; each value may be a reference. */
export type SchemaStyle = Record<string, unknown>;

/**
 * One node of a schema document: an open record. `type` selects the renderer; every key other than
 * the common ones below belongs to the kind, which validates it.
 */
export interface SchemaNode {
  type: string;
  style?: SchemaStyle;
  children?: SchemaNode[];
  hidden?: unknown;
  fallback?: SchemaNode[];
  [key: string]: unknown;
}

/** The primitive components a host lends to the library, by name; each kind says what it does without its own. */
// Props arrive from documents as open records; each primitive reads the ones it knows.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type SchemaPrimitive = ComponentType<any>;

export interface SchemaPlatform {
  View?: SchemaPrimitive;
  Text?: SchemaPrimitive;
  Image?: SchemaPrimitive;
  Input?: SchemaPrimitive;
  Button?: SchemaPrimitive;
  SvgIcon?: SchemaPrimitive;
  ScrollView?: SchemaPrimitive;
  VirtualList?: SchemaPrimitive;
  Map?: SchemaPrimitive;
  [name: string]: SchemaPrimitive | undefined;
}

/** The design tokens as the library reads them: an open record with a few members it knows. */
export interface SchemaTheme {
  icons?: Record<string, unknown>;
  locale?: string;
  currency?: string;
  colors?: Record<string, unknown>;
  [token: string]: unknown;
}

export interface SchemaNavigation {
  push(target: string): unknown;
  replace(target: string): unknown;
  back(): unknown;
  /** Opens an absolute http(s) address apart from the application; without it such links are inert. */
  openExternal?(url: string): unknown;
}

export interface SchemaLocation {
  pathname: string;
  query: Record<string, string>;
  params: Record<string, string>;
  hash: string;
}

/** State and actions the host injects, extended by nodes for their subtrees. */
export interface SchemaBindings {
  values?: Record<string, string>;
  setValue?: (name: string, value: string) => void;
  runAction?: (name: string) => unknown;
  pending?: boolean;
  data?: unknown;
  geo?: unknown;
  track?: unknown;
  actions?: Record<string, (params?: Record<string, unknown>) => unknown>;
  ds?: Record<string, unknown>;
  dataMeta?: Record<string, unknown>;
}

export interface SchemaServiceClient {
  get(path: string): Promise<unknown>;
  request(path: string, init: { method: string; body?: unknown }): Promise<unknown>;
}

export interface SchemaOutboxState {
  pending?: number;
  pendingIds?: string[];
  failed?: Array<{ id: string; message: string }>;
  lastSyncAt?: string | null;
}

/** The one record through which the library reaches everything outside it. */
export interface SchemaContext {
  theme: SchemaTheme;
  platform: SchemaPlatform;
  bindings: SchemaBindings;
  navigation?: SchemaNavigation;
  location?: SchemaLocation;
  item?: unknown;
  parent?: unknown;
  services?: (serviceId: string) => SchemaServiceClient;
  online?: boolean;
  confirm?: (message: string) => Promise<boolean>;
  pushToast?: (toast: { level: 'success' | 'error'; message: string }) => void;
  /** Who is served: the tenant and the operator. Stored answers are kept apart by both. */
  auth?: { subjectId?: string; tenantId?: string };
  eventBus?: { subscribe(kind: string, handler: (event: { kind: string; payload?: unknown }) => void): () => void };
  offlineStore?: SchemaOfflineStoreClient;
  outbox?: SchemaOutboxClient;
  outboxState?: SchemaOutboxState;
  strictBranches?: boolean;
  result?: Record<string, unknown>;
  publishResult?: (name: string, value: unknown) => void;
  globalActions?: { has(name: string): boolean; dispatch(name: string, params?: Record<string, unknown>): Promise<unknown> };
  event?: Record<string, unknown>;
  app?: { origin?: string };
}
