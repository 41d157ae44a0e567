export { PAIRING_CAPABILITY_KIND, isValidPairedIdentity } from './pairingTypes';
export type {
  IPairingCapability,
  PairedIdentity,
  PairingCommand,
  PairingCommandHandler,
  PairingCredentials,
  PersistedSession,
  QRPayload,
} from './pairingTypes';
export { PairingContext, PairingProvider, usePairing, usePairingOptional } from './PairingContext';
