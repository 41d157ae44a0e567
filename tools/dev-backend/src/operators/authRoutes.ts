import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { requireObjectBody, requireText } from '../http/jsonBody';
import { json, type Route } from '../http/route';
import type { TenantData } from '../tenantData';
import type { Operator } from './operatorDirectory';

/**
 * The operator authentication service used by the login micro-frontend. Its answer is the
 * session the login publishes on "shell.auth.session.set": a JWT with `sub`, `exp` and
 * `permissions`, a rotating refresh token and the user.
 *
 * Every tenant has its own operators. A login acts for the tenant of the token it carries (the
 * station's device token), the demo tenant without one; a refresh token belongs to the tenant
 * that issued it.
 */
export function authRoutes(state: BackendState): Route[] {
  const session = (tenant: TenantData, operator: Operator) => {
    const { token, expiresIn } = state.tokens.issueOperatorToken(operator.id, operator.permissions, tenant.profile.tenantId);
    return {
      accessToken: token,
      refreshToken: tenant.operators.issueRefreshToken(operator.id),
      tokenType: 'Bearer',
      expiresIn,
      user: {
        id: operator.id,
        username: operator.username,
        email: operator.email,
        tenantId: tenant.profile.tenantId,
        roles: operator.roles,
        permissions: operator.permissions,
        mfaEnrolled: false,
        emailVerified: true,
        attributes: { displayName: operator.displayName },
      },
    };
  };

  return [
    {
      method: 'POST',
      pattern: '/auth/v1/login',
      handler(req) {
        const body = requireObjectBody(req.body);
        const tenant = state.tenantOf(req.auth);
        const operator = tenant.operators.authenticate(requireText(body, 'username'), requireText(body, 'password'));
        if (!operator) throw new ApiError(401, 'invalid-credentials', 'Usuário ou senha inválidos.');
        return json(200, session(tenant, operator));
      },
    },
    {
      method: 'POST',
      pattern: '/auth/v1/refresh',
      handler(req) {
        const body = requireObjectBody(req.body);
        const refreshToken = requireText(body, 'refreshToken');
        for (const tenant of state.tenants) {
          const operator = tenant.operators.redeemRefreshToken(refreshToken);
          if (operator) return json(200, session(tenant, operator));
        }
        throw new ApiError(401, 'invalid-refresh-token', 'Sessão expirada; entre novamente.');
      },
    },
  ];
}
