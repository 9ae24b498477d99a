// Joining: creating an account, accepting an invitation, finishing setup. Loaded together as one module.
export { RegisterPage } from '@/core/account/pages/register-page';
export { InvitePage } from '@/core/account/pages/invite-page';
export { FinishSetup } from '@/core/account/pages/finish-setup';
