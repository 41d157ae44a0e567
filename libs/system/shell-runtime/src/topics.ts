/** Topics published on the platform event bus (`IShellEventBus`). */
export const PLATFORM_TOPICS = {
  /** The sync catalogue's state or its list of collections changed. */
  fsmSyncCatalogChanged: 'fsm-sync.catalog-changed',
  /** One collection's cached rows were written. */
  fsmSyncCollectionChanged: 'fsm-sync.collection-changed',
  /** Published by micro-frontends and capabilities; the sync binder merges the values into its scope. */
  fsmSyncScopeChanged: 'fsm-sync.scope-changed',
} as const;

/** Topics published on the topic bus (`IEventBus`, lent through `EventBusProvider`). */
export const TOPIC_BUS_TOPICS = {
  /** A login micro-frontend announces the operator's session. */
  authSessionSet: 'shell.auth.session.set',
  /** The operator's token was renewed; handled like a set. */
  authSessionRefreshed: 'shell.auth.session.refreshed',
  /** The operator's session ended (also published by the shell on a 401 while an operator token is held). */
  authSessionClear: 'shell.auth.session.clear',
} as const;

export type PlatformTopic = (typeof PLATFORM_TOPICS)[keyof typeof PLATFORM_TOPICS];
export type TopicBusTopic = (typeof TOPIC_BUS_TOPICS)[keyof typeof TOPIC_BUS_TOPICS];

export type FsmSyncCatalogState = 'pending' | 'ready' | 'failed';

export interface FsmSyncCatalogChangedPayload {
  state: FsmSyncCatalogState;
  /** The catalogue's cache collection names, sorted. */
  collections: string[];
}

export interface FsmSyncCollectionChangedPayload {
  collection: string;
}

export interface FsmSyncScopeChangedPayload {
  /** Scope parameter values to merge. */
  values: Record<string, unknown>;
}

/** The operator session a login micro-frontend announces; the shell reads only `accessToken`. */
export interface ShellAuthSession {
  accessToken?: string;
  refreshToken?: string;
  expiresIn?: number;
  user?: {
    id?: string;
    username?: string;
    email?: string;
    tenantId?: string;
    roles?: string[];
    permissions?: string[];
    mfaEnrolled?: boolean;
    emailVerified?: boolean;
    attributes?: Record<string, unknown>;
  };
}

export interface ShellAuthSessionPayload {
  session: ShellAuthSession;
}

/** Payload per platform topic. */
export interface PlatformTopicPayloads {
  'fsm-sync.catalog-changed': FsmSyncCatalogChangedPayload;
  'fsm-sync.collection-changed': FsmSyncCollectionChangedPayload;
  'fsm-sync.scope-changed': FsmSyncScopeChangedPayload;
}

/** Payload per topic-bus topic. */
export interface TopicBusPayloads {
  'shell.auth.session.set': ShellAuthSessionPayload;
  'shell.auth.session.refreshed': ShellAuthSessionPayload;
  'shell.auth.session.clear': Record<string, never>;
}
