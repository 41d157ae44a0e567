import { isDocumentObject } from './ownMembers';
import { parseRoutePattern, screenRoutePatterns } from './routePattern';

/**
 * Checks that every screen bucket can be matched against a URL: a document that passed here never
 * makes screen matching throw, so it may replace the stored copy. Throws the first broken rule.
 */
export function validateScreenBuckets(screens: unknown, ref: string): void {
  const fail = (detail: string): never => {
    throw new Error(`Layout invalido: ${detail} em "${ref}".`);
  };
  if (!isDocumentObject(screens)) fail('"screens" deve ser objeto');
  for (const [bucket, list] of Object.entries(screens as Record<string, unknown>)) {
    if (!Array.isArray(list)) fail(`screens.${bucket} deve ser array`);
    (list as unknown[]).forEach((screen, index) => {
      const at = `screens.${bucket}[${index}]`;
      if (!isDocumentObject(screen)) fail(`${at} deve ser objeto`);
      const { aliases } = screen as Record<string, unknown>;
      if (aliases !== undefined && !Array.isArray(aliases)) fail(`${at}.aliases deve ser array`);
      for (const pattern of screenRoutePatterns(screen as Record<string, unknown>)) {
        try {
          parseRoutePattern(pattern);
        } catch (error) {
          fail(`${at} com rota invalida (${(error as Error).message})`);
        }
      }
    });
  }
}
