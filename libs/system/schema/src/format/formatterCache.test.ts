import { describe, expect, it } from 'vitest';
import { dateFormatter, numberFormatter } from './formatterCache';

describe('formatter cache', () => {
  it('shares a formatter between equal requests only', () => {
    const brl = numberFormatter('pt-BR', 'currency', 'BRL', undefined);
    expect(numberFormatter('pt-BR', 'currency', 'BRL', undefined)).toBe(brl);
    expect(brl.format(1.5)).toBe(new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' }).format(1.5));
    const distinct = [
      brl,
      numberFormatter('pt-BR', 'currency', 'USD', undefined),
      numberFormatter('pt-BR', 'percent', undefined, undefined),
      numberFormatter('pt-BR', undefined, undefined, undefined),
      numberFormatter('pt-BR', undefined, undefined, { maximumFractionDigits: 0 }),
      numberFormatter('pt-BR', undefined, undefined, { minimumFractionDigits: 0 }),
      numberFormatter(undefined, undefined, undefined, undefined),
      numberFormatter('pt', 'currency', 'BRL', undefined),
    ];
    expect(new Set(distinct).size).toBe(distinct.length);
    expect(numberFormatter('pt-BR', undefined, undefined, { maximumFractionDigits: 0 }).format(2.6)).toBe('3');
  });

  it('keys date formatters by their declared options', () => {
    const day = dateFormatter('pt-BR', { day: '2-digit', timeZone: 'UTC' });
    expect(dateFormatter('pt-BR', { day: '2-digit', timeZone: 'UTC' })).toBe(day);
    expect(dateFormatter('pt-BR', { month: '2-digit', timeZone: 'UTC' })).not.toBe(day);
    expect(day.format(new Date(Date.UTC(2024, 0, 5)))).toBe('05');
  });
});
