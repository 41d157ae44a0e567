// The validators every station knows are registered when the package loads.
import './validators/builtinValidators';

// The configuration document
export type {
  FieldValidatorParams,
  FunctionalConfig,
  FunctionalFieldDefinition,
  FunctionalFieldOption,
  FunctionalFieldValidationRules,
  FunctionalFieldVisibleIf,
  FunctionalHttpMethod,
  FunctionalOperation,
} from './config/functionalConfig';
export { validateFunctionalConfig } from './config/validateFunctionalConfig';

// Field types
export { getFieldType, hasFieldType, registerFieldType, type FieldTypeDefinition } from './fields/fieldTypeRegistry';
export { coerceFieldValue, getOptionLabel, getOptionValues } from './fields/fieldOptions';

// Field validators
export {
  getFieldValidator,
  hasFieldValidator,
  listFieldValidators,
  registerFieldValidator,
  type AsyncValidationContext,
  type FieldInputMode,
  type FieldValidator,
} from './validators/fieldValidatorRegistry';
export { validateField, validateFieldAsync } from './validators/validateField';
export { latestFieldCheck } from './validators/latestFieldCheck';

// Reads, templates and tokens
export { jsonpathFirst, jsonpathQuery } from './resolve/jsonpath';
export { extractFieldValue } from './resolve/extractFieldValue';
export { pathParamNames } from './resolve/pathParams';
export { buildFilteredListPath } from './resolve/buildFilteredListPath';
export { resolvePayloadTemplate } from './resolve/payloadTemplate';
export { hasSubstringToken, interpolateSubstring, resolveOptionsEndpoint } from './resolve/substringTokens';
export { resolveInitialValues, resolvePrefillParams } from './resolve/initialValues';
export { onSuccessNavigateResolvesPrimary, resolveOnSuccessNavigate, type OnSuccessNavigateContext } from './resolve/onSuccessNavigate';
export { resolveOnSuccessActions, runOnSuccessActions, type OnSuccessActionCall } from './resolve/onSuccessActions';
export { matchesVisibleIf } from './resolve/matchesVisibleIf';
export { buildDependentFieldPatch } from './resolve/dependentFields';

// Loading documents
export { fetchDefinition, loadFunctionalConfig, peekDefinition, peekFunctionalConfig } from './config/loaders';

// Operation callables and the write queue
export { buildFunctionalService, TOTAL_FROM_HEADER_PARAM } from './service/buildFunctionalService';
export { CONNECTIVITY_ITEM, createFunctionalWriteQueue, readOnline } from './service/functionalWriteQueue';
export {
  OfflineWriteBlockedError,
  type FunctionalOperationCallable,
  type FunctionalQueuedWrite,
  type FunctionalService,
  type FunctionalServiceClient,
  type FunctionalWriteQueue,
  type QueuedWriteResult,
} from './service/functionalServiceTypes';

// The controller of a functional screen
export { getAvailableOperations, getControllerMode, registerControllerMode, type ControllerModeDefinition } from './controller/controllerModes';
export {
  createFunctionalController,
  type FunctionalControllerCore,
  type FunctionalControllerOptions,
  type FunctionalControllerState,
} from './controller/createFunctionalController';
export { extractErrorCode, extractErrorMessage } from './controller/errorText';
export { FUNCTIONAL_LISTS_COLLECTION, listCacheKey, type FunctionalListCacheScope } from './controller/listCacheKey';
export { classifyLoadFailure, type LoadFailureDecision } from './controller/loadFailure';
export {
  buildListRequestParams,
  buildServerPaginationParams,
  unwrapListResult,
  type FunctionalControllerPaginationParams,
  type FunctionalControllerPaginationRequest,
} from './controller/pagination';
export { filterRows, initialDraft } from './controller/rowsAndDrafts';

// React: hooks and the provider screens read through
export { useDefinition, useFunctionalConfig } from './react/documentHooks';
export { useFunctionalWriteQueue } from './react/useFunctionalWriteQueue';
export { useFunctionalController, type FunctionalController } from './react/useFunctionalController';
export { FunctionalDataProvider, useFunctionalData, type FunctionalDataContextValue } from './react/FunctionalDataProvider';
export { useSecondaryDomain, type SecondaryDomainResult } from './react/useSecondaryDomain';
