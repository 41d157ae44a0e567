import { render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { renderSchemaNodes } from '../../render/renderSchemaNodes';
import { testContext } from '../../tests/renderDocument';
import { testWebPrimitives } from '../../tests/webPrimitives';

/** What the map primitive was handed on its last draw. */
let handed: Record<string, unknown> | undefined;
function RecordingMap(props: Record<string, unknown>) {
  handed = props;
  return <div data-map="" />;
}

let errors: MockInstance<(...args: unknown[]) => void>;
beforeEach(() => {
  handed = undefined;
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

function mapContext(overrides: Partial<SchemaContext> = {}): SchemaContext {
  return testContext({ platform: { ...testWebPrimitives, Map: RecordingMap }, ...overrides });
}

function draw(node: SchemaNode, ctx: SchemaContext = mapContext()) {
  return render(<>{renderSchemaNodes([node], ctx, 'm')}</>).container;
}

/** The failure a node reported, without the prefix every failure has. */
function failure(): string | undefined {
  const line = errors.mock.calls.map((call) => String(call[0])).find((text) => text.startsWith('[@mfe/schema] nó "map" falhou: '));
  return line?.slice('[@mfe/schema] nó "map" falhou: '.length);
}

describe('map: validation', () => {
  it.each([
    [{ center: { lat: 'norte', lng: 1 }, zoom: 3 }, `nó 'map' com 'center.lat' inválido (esperado number, veio "norte").`],
    [{ center: { lat: 1, lng: 2 }, zoom: true }, `nó 'map' com 'zoom' inválido (esperado number, veio true).`],
    [{ center: { lat: 1, lng: 2 } }, "nó 'map' sem 'zoom' numérico resolvível."],
    [{ center: { lat: 1, lng: 2 }, zoom: 3, fit: 'cidade' }, `nó 'map' com 'fit' inválido (veio "cidade"). Valores: none | polyline | markers | all.`],
    [{ center: { lat: 1, lng: 2 }, zoom: 3, fitPadding: 'largo' }, `nó 'map' com 'fitPadding' inválido (esperado number, veio "largo").`],
    [
      { zoom: 3, markers: [{ lat: 1, lng: 2 }, { lat: 3, lng: 4 }, { source: '$data.lojas' }] },
      "nó 'map' com 'markers' MISTO: 1 de 3 entradas declaram 'source'. Ou a lista inteira é de PONTOS ({ lat, lng, ... }), ou é de FONTES ({ source, style? }) — nunca as duas.",
    ],
    [
      { zoom: 3, markers: [{ source: '$data.lojas', lat: 1 }] },
      "nó 'map' com 'markers[0]' declarando 'source' E 'lat' ao mesmo tempo — uma entrada é uma FONTE ou é um PONTO, não os dois.",
    ],
    [
      { zoom: 3, markers: [{ source: '$data.lojas', style: 'vermelho' }] },
      `nó 'map' com 'markers[0].style' inválido (esperado objeto de campos default, veio "vermelho").`,
    ],
    [{ zoom: 3, polyline: [{ lat: 1, lng: 2 }, 'x'] }, `nó 'map' com 'polyline[1]' inválido (esperado { lat, lng, ... }, veio "x").`],
    [{ zoom: 3, markers: [{ source: '$data.lojas' }, { source: '$data.ruins' }] }, `nó 'map' com 'markers[1].source[0].lng' inválido (esperado number, veio "leste").`],
    [
      { center: { lat: 1, lng: 2 }, zoom: 3, polylines: { source: '$data.rota' } },
      `nó 'map' com 'polylines' inválido (esperado LISTA de fontes [{ source, style? }], veio {"source":"$data.rota"}). Para UM traçado só, use 'polyline' + 'polylineStyle'.`,
    ],
    [
      { center: { lat: 1, lng: 2 }, zoom: 3, polylineStyle: { width: 'grossa' } },
      `nó 'map' com 'polylineStyle.width' inválido (esperado number, veio "grossa").`,
    ],
    [{ zoom: 3 }, "nó 'map' sem 'center' resolvível — o contrato é { type: 'map', center: { lat, lng }, zoom } ou { type: 'map', fit: 'polyline' | 'markers' | 'all', polyline/markers }."],
    [
      { center: { lat: 1, lng: 2 }, zoom: 3, onMapPress: { action: 'marcar' } },
      "'nó 'map' com 'onMapPress'' com 'action' (\"marcar\") que não resolve para uma ação de ESCOPO ('ctx.bindings.actions', publicada por um nó ancestral) nem para uma ação GLOBAL conhecida ('ctx.globalActions') — ações de escopo disponíveis: salvar. Um handler de evento não cai no `runAction` do host: aquele canal recebe só o NOME, e os 'params' (a coordenada do toque) seriam descartados em silêncio.",
    ],
    [
      { center: { lat: 1, lng: 2 }, zoom: 3, onMarkerDragEnd: { action: 'salvar', params: 'lat' } },
      `'nó 'map' com 'onMarkerDragEnd'.params' precisa ser um objeto de pares nome→valor (recebido "lat").`,
    ],
  ])('fails %j', (keys, message) => {
    draw(
      { type: 'map', ...keys },
      mapContext({ bindings: { data: { lojas: [{ lat: 1, lng: 2 }], ruins: [{ lat: 1, lng: 'leste' }], rota: [] }, actions: { salvar: vi.fn() } } }),
    );
    expect(handed).toBeUndefined();
    expect(failure()).toBe(message);
  });

  it('takes numeric texts as numbers and passes flags only when declared', () => {
    draw({ type: 'map', center: { lat: '-23.5', lng: '$data.lng' }, zoom: '12', interactive: 'sim', attribution: 0, attributionCompact: true, fitPadding: '8' }, mapContext({ bindings: { data: { lng: -46.6 } } }));
    expect(handed).toMatchObject({ center: { lat: -23.5, lng: -46.6 }, zoom: 12, interactive: false, attribution: true, attributionCompact: true, fitPadding: 8 });
    draw({ type: 'map', center: { lat: 1, lng: 2 }, zoom: 3 });
    expect([handed?.interactive, handed?.attribution, handed?.attributionCompact, handed?.fit, handed?.polylines]).toEqual([undefined, undefined, undefined, undefined, undefined]);
  });

  it('a framing map whose data has not arrived draws nothing, or its empty branch', () => {
    const ctx = mapContext({ bindings: { data: { lojas: [] } } });
    expect(draw({ type: 'map', fit: 'markers', markers: [{ source: '$data.lojas' }] }, ctx).innerHTML).toBe('');
    expect(draw({ type: 'map', fit: 'markers', markers: [{ source: '$data.lojas' }], empty: [{ type: 'text', value: 'Sem lojas' }] }, ctx).textContent).toBe('Sem lojas');
    expect(handed).toBeUndefined();
    expect(errors).not.toHaveBeenCalled();
  });
});

describe('map: resolution', () => {
  it('markers from sources take their defaults under their own keys and remember their source', () => {
    const lojas = [
      { lat: 1, lng: 2, nome: 'Centro', cor: 'azul' },
      { lat: 'x-sem-lng' },
    ];
    const ctx = mapContext({ bindings: { data: { lojas, base: [{ lat: 5, lng: 6 }] } } });
    draw(
      {
        type: 'map',
        fit: 'markers',
        markers: [
          { source: '$data.lojas', style: { cor: 'vermelho', tamanho: 2 }, draggable: true },
          { source: '$data.base' },
          { source: '$data.nada' },
        ],
      },
      ctx,
    );
    expect(failure()).toBe(`nó 'map' com 'markers[0].source[1].lat' inválido (esperado number, veio "x-sem-lng").`);
    lojas.pop();
    draw({ type: 'map', fit: 'markers', markers: [{ source: '$data.lojas', style: { cor: 'vermelho', tamanho: 2 }, draggable: true }, { source: '$data.base' }] }, ctx);
    expect(handed?.markers).toEqual([
      { cor: 'azul', tamanho: 2, draggable: true, lat: 1, lng: 2, nome: 'Centro' },
      { lat: 5, lng: 6 },
    ]);
  });

  it('lines from a source holding lists of points are one line through all of them', () => {
    const rota = [
      [{ lat: 1, lng: 1 }, { lat: 2, lng: 2 }],
      [{ lat: 3, lng: 3 }],
    ];
    draw(
      { type: 'map', fit: 'polyline', polylines: [{ source: '$data.rota', style: { color: '#f00', width: '3' } }, { source: '$data.vazia' }, 'x'], polylineStyle: { color: 7 } },
      mapContext({ bindings: { data: { rota, vazia: [] } } }),
    );
    expect(handed?.polylines).toEqual([{ points: [{ lat: 1, lng: 1 }, { lat: 2, lng: 2 }, { lat: 3, lng: 3 }], style: { color: '#f00', width: 3 } }]);
    expect(handed?.polylineStyle).toEqual({});
  });

  it('marker icons become drawn glyphs with their key', () => {
    draw({ type: 'map', center: { lat: 1, lng: 2 }, zoom: 3, markers: [{ lat: 1, lng: 2, icon: 'map-pin', iconSize: 20, iconColor: 'red' }, { lat: 3, lng: 4 }] });
    const [withIcon, plain] = handed?.markers as Array<Record<string, unknown>>;
    expect(withIcon).toMatchObject({ lat: 1, lng: 2, iconKey: 'map-pin' });
    expect(Object.keys(withIcon).sort()).toEqual(['icon', 'iconKey', 'lat', 'lng']);
    const { container } = render(<>{withIcon.icon as never}</>);
    expect(container.querySelector('svg')?.getAttribute('data-size')).toBe('20');
    expect(container.querySelector('svg')?.getAttribute('data-style')).toBe('{"color":"red"}');
    expect(plain).toEqual({ lat: 3, lng: 4 });
  });

  it('press and drag run the named actions with the touched coordinate in $event', async () => {
    const marcar = vi.fn();
    const mover = vi.fn();
    const dispatch = vi.fn(() => Promise.reject(new Error('sem rede')));
    const pushToast = vi.fn();
    draw(
      {
        type: 'map',
        fit: 'all',
        markers: [{ source: '$data.a' }, { source: '$data.b' }],
        onMapPress: { action: 'marcar', params: { ponto: '${event.lat},${event.lng}', nome: '$data.nome' } },
        onMarkerDragEnd: { action: 'mover', params: { fonte: '$event.sourceIndex', i: '$event.index', lat: '$event.lat' } },
      },
      mapContext({
        bindings: { data: { nome: 'loja', a: [{ lat: 1, lng: 1 }], b: [{ lat: 2, lng: 2 }] }, actions: { marcar, mover } },
        globalActions: { has: () => true, dispatch },
        pushToast,
      }),
    );
    (handed?.onMapPress as (event: { lat: number; lng: number }) => void)({ lat: -1.5, lng: 2.5 });
    (handed?.onMarkerDragEnd as (event: unknown) => void)({ index: 1, lat: 9, lng: 8, marker: { lat: 2, lng: 2 } });
    expect(marcar).toHaveBeenCalledWith({ ponto: '-1.5,2.5', nome: 'loja' });
    expect(mover).toHaveBeenCalledWith({ fonte: 1, i: 1, lat: 9 });

    // A global action that rejects becomes an error toast.
    draw({ type: 'map', center: { lat: 1, lng: 2 }, zoom: 3, onMapPress: { action: 'global.marcar' } }, mapContext({ globalActions: { has: () => true, dispatch }, pushToast }));
    (handed?.onMapPress as (event: { lat: number; lng: number }) => void)({ lat: 0, lng: 0 });
    await vi.waitFor(() => expect(pushToast).toHaveBeenCalledWith({ level: 'error', message: 'sem rede' }));
    expect(dispatch).toHaveBeenCalledWith('global.marcar', {});
  });
});
