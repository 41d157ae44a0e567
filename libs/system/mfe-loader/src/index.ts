export { MFE_PROXY_PREFIX, toMfeProxyUrl } from './toMfeProxyUrl';
