// Developer-facing: the error of a page that reads the company outside the shell.
export const COMPANY_OUTSIDE_PROVIDER = 'useCompany outside CompanyProvider';
