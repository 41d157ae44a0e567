import fs from 'node:fs';
import path from 'node:path';
import { parseDistribution } from '@mfe/mfe-registry';
import { describe, expect, it } from 'vitest';

const shellFolder = path.resolve(__dirname, '../..');
const read = (name: string) => fs.readFileSync(path.join(shellFolder, name), 'utf8');

describe('the distribution files the host is built with', () => {
  it.each(['distribution.json', 'distribution.production.json'])('%s is a distribution the shell accepts', (name) => {
    expect(parseDistribution(read(name)).identifier).toBe('com.brisko.shop.pdv');
  });

  it('the package carries one that pairs with a production host, never a loopback name', () => {
    const production = parseDistribution(read('distribution.production.json'));
    const host = new URL(production.pairing?.host ?? '').hostname;
    expect(host).not.toMatch(/(^|\.)localhost$|^127\.|^\[::1\]$/);
    expect(production.pairing?.host).toMatch(/^https:\/\//);
  });
});
