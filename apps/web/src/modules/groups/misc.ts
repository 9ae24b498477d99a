// The optional modules: payroll, projects, appointments and support tickets. Loaded together as one module.
export { PayrollPage } from '@/modules/pages/payroll-page';
export { EmployeesPage } from '@/modules/pages/employees-page';
export { EmployeeDetailPage } from '@/modules/pages/employee-detail-page';
export { ProjectsPage } from '@/modules/pages/projects-page';
export { ProjectDetailPage } from '@/modules/pages/project-detail-page';
export { AppointmentsPage } from '@/modules/pages/appointments-page';
export { SupportPage } from '@/modules/pages/support-page';
export { SupportTicketPage } from '@/modules/pages/support-ticket-page';
