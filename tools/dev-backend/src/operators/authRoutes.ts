import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { requireObjectBody, requireText } from '../http/jsonBody';
import { json, type Route } from '../http/route';
import { DEMO_TENANT } from '../tenant';
import type { Operator } from './operatorDirectory';

/**
 * The operator authentication service used by the login micro-frontend. Its answer is the
 * session the login publishes on "shell.auth.session.set": a JWT with `sub`, `exp` and
 * `permissions`, a rotating refresh token and the user.
 */
export function authRoutes(state: BackendState): Route[] {
  const session = (operator: Operator) => {
    const { token, expiresIn } = state.tokens.issueOperatorToken(operator.id, operator.permissions);
    return {
      accessToken: token,
      refreshToken: state.operators.issueRefreshToken(operator.id),
      tokenType: 'Bearer',
      expiresIn,
      user: {
        id: operator.id,
        username: operator.username,
        email: operator.email,
        tenantId: DEMO_TENANT.tenantId,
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
        const operator = state.operators.authenticate(requireText(body, 'username'), requireText(body, 'password'));
        if (!operator) throw new ApiError(401, 'invalid-credentials', 'Usuário ou senha inválidos.');
        return json(200, session(operator));
      },
    },
    {
      method: 'POST',
      pattern: '/auth/v1/refresh',
      handler(req) {
        const body = requireObjectBody(req.body);
        const operator = state.operators.redeemRefreshToken(requireText(body, 'refreshToken'));
        if (!operator) throw new ApiError(401, 'invalid-refresh-token', 'Sessão expirada; entre novamente.');
        return json(200, session(operator));
      },
    },
  ];
}
