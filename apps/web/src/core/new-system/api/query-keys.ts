// Cache keys of the new-system area: resource name, then the company id.

export const newSystemKeys = {
  status: (companyId: string) => ['v2-status', companyId] as const,
};
