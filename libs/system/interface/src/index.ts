// Runtime configuration and service URLs
export { readGlobalRuntimeConfig } from './runtimeConfig';
export type { RuntimeConfig, RuntimeCredentials, RuntimeIdentity } from './runtimeConfig';
export { resolveServiceUrl } from './resolveServiceUrl';

// HTTP
export { MfeHttpError } from './MfeHttpError';
export type { MfeHttpErrorInit } from './MfeHttpError';
export { buildHttpClient } from './buildHttpClient';
export { createServiceClient, resolveServicePath } from './createServiceClient';
export type {
  HttpBody,
  HttpClientHooks,
  HttpMethod,
  HttpParseMode,
  HttpPoster,
  HttpRequester,
  HttpRequestInit,
  HttpRequestOptions,
  HttpResult,
  IHttpClient,
  IServiceClient,
  JsonWithHeaders,
} from './httpTypes';

// Capabilities and event buses
export type {
  CapabilityBinding,
  CapabilityDeps,
  CapabilityManifest,
  CapabilityModule,
  CapabilityRegistration,
  CapabilityRemote,
  CapacityBinding,
  ICapabilityRegistry,
} from './capability';
export type {
  EventBusEvent,
  EventBusHandler,
  IEventBus,
  IShellEventBus,
  ShellEvent,
  ShellEventHandler,
  ShellEventScope,
} from './shellEvent';

// Contracts lent to micro-frontends
export type { CacheLocality, ICache, ICacheCapability } from './cacheContracts';
export type { IOfflineStoreCapability, OfflineStoreEntry } from './offlineStoreContracts';
export type { ILocation, INavigation } from './navigation';
export type { IUserspace, UserspaceIdentity } from './userspace';
export type { ISecurity, SecuritySession } from './security';
export type { ExternalAuthRequest, ExternalAuthResult, IExternalAuth } from './externalAuth';
export type { IGlobalActions } from './globalActions';
export type { ConfirmFunction, ConfirmOptions } from './confirm/confirmTypes';
export { ConfirmProvider, confirmDialogStyles, FALLBACK_CONFIRM_DIALOG_STYLES } from './confirm';
export type { ConfirmButtonStyles, ConfirmDialogStyles } from './confirm';
export type { IPlatform, IPlatformStorage, PlatformKind } from './platform';
export type {
  AdaptedProps,
  ButtonProps,
  CheckboxProps,
  DraggableProps,
  DropZoneProps,
  FilePickerProps,
  ImageProps,
  ImageResizeRequest,
  InputProps,
  InViewProps,
  IPlatformComponents,
  LinkProps,
  OverlayProps,
  PickedFile,
  PrimitiveOption,
  PrimitiveStyle,
  RadioGroupProps,
  ScrollViewProps,
  SelectProps,
  StyleSheetProps,
  SvgIconProps,
  TextProps,
  ViewProps,
} from './platformComponents';

// Theme and layout documents
export type {
  DesignTokenAssets,
  DesignTokenBorders,
  DesignTokenColors,
  DesignTokenDialog,
  DesignTokenDialogButton,
  DesignTokenFontFace,
  DesignTokenGlyph,
  DesignTokenMotion,
  DesignTokens,
  DesignTokenShadows,
  DesignTokenSpacing,
  DesignTokenTable,
  DesignTokenTypography,
} from './designTokens';
export type {
  LayoutDefinition,
  LayoutOrientation,
  LayoutStructure,
  LayoutVariant,
  RegionConfig,
  RegionPosition,
  RegionProps,
  SlotConfig,
} from './layoutDocument';
export type {
  LayoutAccessMode,
  LayoutAccessPolicy,
  LayoutShellResponse,
  RegionName,
  ScreenDefinition,
  ScreenRegionOverride,
  ScreenSeo,
  SublayoutDefinition,
} from './layoutDocument';

// Theme and layout document client
export type { SystemClientConfig, TokensStorage } from './documents/systemClientConfig';
export {
  DESIGN_TOKENS_FRESH_MS,
  designTokensKey,
  isTokenEntryFresh,
  listAvailableThemes,
  loadDesignTokens,
} from './documents/designTokensClient';
export {
  layoutStorageKey,
  listSublayouts,
  loadFullThemeLayouts,
  loadLayout,
  loadSublayoutDefinition,
} from './documents/layoutClient';
export { FETCH_UNAVAILABLE } from './documents/fetchDocument';
export { mergeScreenBuckets, selectLayoutForShell } from './documents/selectLayoutForShell';
export { normalizeAccessPath, normalizeLayoutAccess } from './documents/accessPolicy';
export { validateSublayoutDefinition } from './documents/validateSublayout';
export { resolveThemeTokens } from './documents/resolveThemeTokens';
export { isRegionPosition, mergeRegionConfig, readRegionPosition } from './documents/regionConfig';
export type { RegionPositionReading } from './documents/regionConfig';
export {
  decodeRouteSegment,
  normalizeRoutePath,
  parseRoutePattern,
  screenRoutePatterns,
  scoreRouteSegments,
  splitRoutePath,
} from './documents/routePattern';
export type { RouteSegment, RoutePattern } from './documents/routePattern';
export { isDocumentObject, isPlainObject, readOwnMember, writeOwnMember } from './documents/ownMembers';
export { withAlpha } from './withAlpha';

// Outbox: durable queued writes, idempotency ids, offline write policy
export * from './outbox';
export {
  createBoundedDatabase,
  IDB_OPEN_TIMEOUT_MS,
  IDB_TRANSACTION_TIMEOUT_MS,
  IndexedDbTimeoutError,
  type BoundedDatabase,
  type BoundedDatabaseOptions,
  type BoundedDatabaseDefinition,
} from './indexedDb/createBoundedDatabase';

// Widget and style vocabularies
export * from './vocabularies';

// Links: the one rule for every link target
export { classifyLinkTarget, reportInertLink } from './links';
export type { LinkTargetDecision, LinkTargetKind } from './links';

// Access: who may see which page of a layout, and where a login leads
export {
  DEFAULT_ACCESS_DENIED_MESSAGE,
  isPublicLayoutPath,
  isSameOriginPath,
  matchesPublicPathPattern,
  normalizePathnameForAccess,
  resolveAccessState,
  resolvePostLoginTarget,
} from './access';
export type { AccessDecision, AccessPaths, AccessSession } from './access';

// Map geometry and the geolocation contract
export * from './geo';

// Feature modules
export { defineFeatureModule } from './featureModule';
export type {
  FeatureModule,
  FeatureModuleManifest,
  FeatureModuleRegistrationContext,
  FeatureOfflineSupport,
  FeatureServiceDependency,
  SlotRenderer,
} from './featureModule';

// React contexts, providers and hooks
export {
  CacheContext,
  ConfirmContext,
  EventBusContext,
  ExternalAuthContext,
  HttpClientContext,
  LayoutContext,
  LocationContext,
  NavigationContext,
  OrientationContext,
  PlatformContext,
  RuntimeConfigContext,
  SecurityContext,
  SublayoutContext,
  ThemeContext,
  UserspaceContext,
} from './contexts';
export type { SublayoutContextValue } from './contexts';
export {
  CacheProvider,
  EventBusProvider,
  ExternalAuthProvider,
  HttpClientProvider,
  LayoutProvider,
  LocationProvider,
  NavigationProvider,
  OrientationProvider,
  PlatformProvider,
  RuntimeConfigProvider,
  SecurityProvider,
  SublayoutProvider,
  ThemeProvider,
  UserspaceProvider,
} from './providers';
export {
  useActiveLayout,
  useCache,
  useConfirm,
  useEventBus,
  useExternalAuthOptional,
  useLayout,
  useLocation,
  useLocationOptional,
  useNavigation,
  useOrientation,
  usePlatform,
  useSecurity,
  useSublayout,
  useTheme,
  useThemeOptional,
  useUserspace,
} from './hooks';
export { useCapability } from './useCapability';
export { useRuntimeConfig, useRuntimeConfigOptional, useRuntimeConfigStrict, useServiceUrl } from './runtimeConfigHooks';
export { defaultHttpClient, useHttpClient, useServiceClient } from './httpClientHooks';
