import { afterEach, describe, expect, it, vi } from 'vitest';
import { classifyLinkTarget } from './linkPolicy';
import { reportInertLink } from './reportInertLink';

describe('classifyLinkTarget', () => {
  it.each([
    ['/caixa', 'in-app'],
    ['/', 'in-app'],
    ['/a:b?x=javascript:1', 'in-app'],
    ['#', 'in-app'],
    ['#topo', 'in-app'],
    ['https://brisko.com.br/ajuda', 'external'],
    ['http://a.com', 'external'],
    ['HTTPS://A.COM/x', 'external'],
    ['javascript:alert(1)', 'inert'],
    ['JaVaScRiPt:alert(1)', 'inert'],
    ['\u0001javascript:alert(1)', 'inert'],
    [' javascript:alert(1)', 'inert'],
    ['jav\tascript:alert(1)', 'inert'],
    ['jav\nascript:alert(1)', 'inert'],
    ['/caixa\n', 'inert'],
    ['&#106;avascript:alert(1)', 'inert'],
    ['javascript&colon;alert(1)', 'inert'],
    ['data:text/html,<script>alert(1)</script>', 'inert'],
    ['vbscript:x', 'inert'],
    ['file:///etc/passwd', 'inert'],
    ['mailto:a@b.c', 'inert'],
    ['//evil.com', 'inert'],
    ['/\\evil.com', 'inert'],
    ['https:\\\\evil.com', 'inert'],
    ['https:evil.com', 'inert'],
    ['https://', 'inert'],
    ['?page=2', 'inert'],
    ['relativo/a', 'inert'],
    ['', 'inert'],
  ])('%j is %s', (target, kind) => {
    expect(classifyLinkTarget(target).kind).toBe(kind);
  });

  it.each([[undefined], [null], [42], [{ toString: () => '/caixa' }]])('a target that is not text (%j) is inert', (target) => {
    expect(classifyLinkTarget(target)).toEqual({ kind: 'inert' });
  });

  it('keeps the target as written and asks an external one to open without opener or referrer', () => {
    expect(classifyLinkTarget('/pedidos?x=1#y')).toEqual({ kind: 'in-app', href: '/pedidos?x=1#y' });
    expect(classifyLinkTarget('https://a.com/x')).toEqual({
      kind: 'external',
      href: 'https://a.com/x',
      rel: 'noopener noreferrer',
      target: '_blank',
    });
  });
});

describe('reportInertLink', () => {
  afterEach(() => vi.restoreAllMocks());

  it('warns once per distinct target, with control characters visible', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    reportInertLink('\u0001javascript:once');
    reportInertLink('\u0001javascript:once');
    reportInertLink('data:other');
    expect(warn.mock.calls.map(([text]) => text)).toEqual([
      '[shell-deskhost] link sem efeito: destino não permitido "\\u0001javascript:once"',
      '[shell-deskhost] link sem efeito: destino não permitido "data:other"',
    ]);
  });
});
