import { fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountNodes } from '../../testing/schemaEngineMount';

afterEach(() => vi.restoreAllMocks());

const UNSAFE = ['javascript:alert(1)', 'data:text/html,<script>alert(1)</script>', '//evil.example/x', ' javascript:alert(1)'];

describe('every target a node draws goes through the link policy', () => {
  it.each(UNSAFE)('%j is never followed by a link, a collection entry, an image or a button', (target) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const { container, errors, location } = mountNodes(
      [
        { type: 'link', path: target, label: 'link' },
        { type: 'collection', items: [{ label: 'entrada', path: target }] },
        { type: 'image', src: '/i.png', alt: 'imagem', path: target },
        { type: 'button', path: target, label: 'botão' },
        { type: 'link', path: { type: 'external', value: target }, label: 'descritor' },
      ],
      { path: '/caixa' },
    );
    expect(errors).toEqual([]);
    expect([...container.querySelectorAll('a')].filter((anchor) => anchor.hasAttribute('href'))).toEqual([]);
    for (const text of ['link', 'entrada', 'descritor']) fireEvent.click(screen.getByText(text));
    fireEvent.click(screen.getByRole('button', { name: 'botão' }));
    expect(open).not.toHaveBeenCalled();
    expect(location()).toBe('/caixa');
    expect(warn.mock.calls.some(([text]) => String(text).includes('link sem efeito'))).toBe(true);
  });

  it('station paths navigate in the router, "#…" stays a plain anchor, http(s) opens apart without referrer', () => {
    const { container, location } = mountNodes(
      [
        { type: 'link', path: '/produtos?page=2', label: 'produtos' },
        { type: 'link', path: { type: 'screen', value: '#topo' }, label: 'topo' },
        { type: 'link', path: 'https://brisko.example/ajuda', label: 'ajuda' },
      ],
      { path: '/caixa' },
    );
    const [produtos, topo, ajuda] = [...container.querySelectorAll('a')];
    expect([topo.getAttribute('href'), topo.getAttribute('target')]).toEqual(['#topo', null]);
    expect([ajuda.getAttribute('target'), ajuda.getAttribute('rel')]).toEqual(['_blank', 'noopener noreferrer']);
    fireEvent.click(produtos);
    expect(location()).toBe('/produtos?page=2');
  });
});
