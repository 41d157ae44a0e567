import { customersFromRows, type Customer } from './catalog/customers';
import { productsFromRows, type Product } from './catalog/products';
import { demoDesignTokens } from './config/demoDesignTokens';
import { PERMISSIONS, type Operator } from './operators/operatorDirectory';

/**
 * What the second shop starts with. Nothing is shared with the demo tenant but the documents'
 * shape: other product ids, SKUs and names, other operators (ids and usernames), and a theme of
 * its own colour and name, so a station paired to it is visibly another shop and anything of the
 * demo tenant on its screens stands out.
 */
export function secondTenantProducts(): Product[] {
  return productsFromRows(
    [
      ['7898000200019', 'Banana prata kg', 699, 'hortifruti'],
      ['7898000200026', 'Tomate italiano kg', 899, 'hortifruti'],
      ['7898000200033', 'Queijo minas frescal 500 g', 2490, 'laticínios'],
      ['7898000200040', 'Mel silvestre 300 g', 1850, 'mercearia'],
    ],
    'prd_fn_',
  );
}

export function secondTenantCustomers(): Customer[] {
  return customersFromRows(
    [
      ['Carla Nogueira', '39053344705', 'carla@feira-norte.example.com', '85988887777'],
      ['Restaurante Sabor do Norte', '45997418000153', 'compras@sabordonorte.example.com', '8532223333'],
    ],
    'cus_fn_',
  );
}

export const SECOND_TENANT_OPERATORS: readonly Operator[] = [
  {
    id: 'op_fn_vendedor',
    username: 'vendedor',
    displayName: 'Vendedor da feira',
    email: 'vendedor@feira-norte.localhost',
    roles: ['cashier'],
    permissions: [PERMISSIONS.productsRead, PERMISSIONS.sale, PERMISSIONS.customersRead, PERMISSIONS.customersWrite],
  },
  {
    id: 'op_fn_dono',
    username: 'dono',
    displayName: 'Dono da banca',
    email: 'dono@feira-norte.localhost',
    roles: ['manager', 'cashier'],
    permissions: [PERMISSIONS.productsRead, PERMISSIONS.productsWrite, PERMISSIONS.sale, PERMISSIONS.customersRead, PERMISSIONS.customersWrite],
  },
];

/** The demo theme's tokens in the second shop's colours. */
export function secondTenantDesignTokens(cdnOrigin: string): Record<string, unknown> {
  const tokens = demoDesignTokens(cdnOrigin);
  const colors = tokens.colors as Record<string, string>;
  return {
    ...tokens,
    colors: {
      ...colors,
      primary: '#6A1B9A',
      primaryDark: '#4A148C',
      primaryHover: '#7B1FA2',
      primaryPressed: '#560F80',
      focusRing: '#8E24AA',
      headerBg: '#6A1B9A',
    },
  };
}
