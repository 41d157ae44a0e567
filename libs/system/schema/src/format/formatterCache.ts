// Building an Intl formatter costs far more than using one, and documents format the same few
// ways on every row and every render: formatters are kept by locale and options for the page's life.
const numberFormatters = new Map<string, Intl.NumberFormat>();
const dateFormatters = new Map<string, Intl.DateTimeFormat>();

/**
 * The formatter for a locale, the options the library sets itself (`base`, a few texts) and the
 * options a document declared (`declared`, usually none). The key is built from texts alone unless
 * the document declared options: a formatted value on every row then costs no serialisation.
 */
/** A text of the key, written with its length first so that no text can pass for another's parts. */
function keyPart(text: string | undefined): string {
  return text === undefined ? '-' : `${text.length}:${text}`;
}

function cached<F>(
  cache: Map<string, F>,
  locale: string | undefined,
  base: readonly (string | undefined)[],
  declared: Record<string, unknown> | undefined,
  make: () => F,
): F {
  let key = keyPart(locale);
  for (const part of base) key += keyPart(part);
  if (declared !== undefined) key += `+${JSON.stringify(declared)}`;
  let formatter = cache.get(key);
  if (!formatter) {
    formatter = make();
    cache.set(key, formatter);
  }
  return formatter;
}

/** A number formatter: `style` "currency" (with its currency), "percent", or plain numbers without. */
export function numberFormatter(
  locale: string | undefined,
  style: 'currency' | 'percent' | undefined,
  currency: string | undefined,
  declared: Intl.NumberFormatOptions | undefined,
): Intl.NumberFormat {
  return cached(numberFormatters, locale, [style, currency], declared as Record<string, unknown> | undefined, () => {
    const options: Intl.NumberFormatOptions = { ...declared };
    if (style === 'currency') Object.assign(options, { style, currency });
    else if (style === 'percent') options.style = style;
    return new Intl.NumberFormat(locale, options);
  });
}

export function dateFormatter(locale: string | undefined, declared: Intl.DateTimeFormatOptions | undefined): Intl.DateTimeFormat {
  return cached(dateFormatters, locale, [], declared as Record<string, unknown> | undefined, () => new Intl.DateTimeFormat(locale, { ...declared }));
}
