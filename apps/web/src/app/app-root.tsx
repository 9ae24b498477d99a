// The render order: the query cache, inside it authentication, inside that
// the router, and beside the router the update overlay and the toasts.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { StrictMode } from 'react';
import { RouterProvider, type createBrowserRouter } from 'react-router';
import { Toaster } from '@/core/feedback/toaster';
import { AuthSlot } from './auth-slot';
import { UpdateOverlaySlot } from './update-overlay-slot';

export type AppRouter = ReturnType<typeof createBrowserRouter>;

export function AppRoot(props: { queryClient: QueryClient; router: AppRouter }) {
  return (
    <StrictMode>
      <QueryClientProvider client={props.queryClient}>
        <AuthSlot>
          <RouterProvider router={props.router} />
          <UpdateOverlaySlot />
          <Toaster />
        </AuthSlot>
      </QueryClientProvider>
    </StrictMode>
  );
}
