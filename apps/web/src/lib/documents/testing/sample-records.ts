// Sample records as the back end returns them, for tests and the test-only
// document pages. Nothing here reaches a built screen.
import type { PrintContextReply } from '../print-context';

export const SAMPLE_COMPANY_ID = '5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40';

/** A JoFotara-style QR text: base64 of the signed invoice summary. */
export const SAMPLE_QR_TEXT =
  'AQ/YtNix2YPYqSDYp9mE2YbZiNixAgk0MDAxMjM0NTYDFDIwMjYtMDEtMTVUMTA6MzA6MDBaBAcxMTYuMDAwBQYxNi4wMDAGLE1FVUNJUUQ4NmZzR2VqZ1ZUZ0hYVGZsN1pkR3A0aDNPRldWc1U0bWhXMzhpSEE9';

export const SAMPLE_PRINT_CONTEXT: PrintContextReply = {
  company: {
    id: SAMPLE_COMPANY_ID,
    name: 'Alnoor Trading Co.',
    name_ar: 'شركة النور للتجارة',
    address: 'Amman, Mecca Street, Building 12',
    address_ar: 'عمّان، شارع مكة\nمجمع النور التجاري، عمارة 12',
    phone: '+962 6 555 1234',
    email: 'info@alnoor.example',
    tax_number: '40012345',
    logo_url: null,
    currency: 'JOD',
  },
  print_settings: {},
};

export const SAMPLE_INVOICE = {
  id: 'b7f3f0a2-6d7e-4d1c-8a2b-3c4d5e6f7a8b',
  type: 'standard',
  status: 'issued',
  invoice_number: 1042,
  invoice_reference: 'INV-2026-001042',
  issue_date: '2026-01-15',
  due_date: '2026-02-14',
  payment_type: 'credit',
  customer: {
    id: '1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f',
    name: 'مؤسسة الأفق للمقاولات',
    phone: '0791234567',
    tax_number: '12345678',
    country_code: 'JO',
    address: 'إربد، شارع الجامعة',
  },
  lines: [
    {
      description: 'Laptop stand, aluminium',
      description_ar: 'حامل حاسوب محمول ألمنيوم',
      quantity: 2,
      unit_price: 25,
      tax_rate: 16,
      unit: 'قطعة',
      discount_amount: 5,
      tax_amount: 7.2,
    },
    {
      description: 'Wireless keyboard',
      description_ar: 'لوحة مفاتيح لاسلكية',
      quantity: 3,
      unit_price: 18.5,
      tax_rate: 16,
      unit: 'قطعة',
      discount_amount: 0,
      tax_amount: 8.88,
    },
    {
      description: 'Installation service',
      description_ar: 'خدمة تركيب وإعداد',
      quantity: 1,
      unit_price: 40,
      tax_rate: 0,
      unit: 'خدمة',
      discount_amount: 0,
      tax_amount: 0,
    },
  ],
  subtotal: 140.5,
  tax_amount: 16.08,
  total: 156.58,
  notes: 'يرجى التحويل إلى حساب الشركة خلال 30 يوماً.\nشكراً لكم.',
  qr_code_url: SAMPLE_QR_TEXT,
};

export const SAMPLE_QUOTE = {
  id: 'c1d2e3f4-a5b6-4c7d-8e9f-a0b1c2d3e4f5',
  quote_number: 77,
  quote_reference: 'QT-2026-0077',
  issue_date: '2026-01-10',
  expiry_date: '2026-01-31',
  customer: { name: 'مؤسسة الأفق للمقاولات', tax_number: '12345678', country_code: 'JO' },
  lines: [{ description: 'Office chair', description_ar: 'كرسي مكتب', quantity: 4, unit_price: 60, tax_rate: 16, tax_amount: 38.4 }],
  subtotal: 240,
  tax_amount: 38.4,
  total: 278.4,
  terms_conditions: 'الأسعار سارية حتى تاريخ الصلاحية.\nالتوريد خلال أسبوع من التعميد.',
  notes: null,
};

export const SAMPLE_RECEIPT = {
  id: 'd4e5f6a7-b8c9-4d0e-8f1a-2b3c4d5e6f7a',
  voucher_reference: 'REC-2026-0311',
  payment_date: '2026-01-20',
  amount: 156.58,
  payment_method: 'cheque',
  reference_number: '004512',
  notes: 'دفعة عن الفاتورة INV-2026-001042',
  customer: { id: '1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f', name: 'مؤسسة الأفق للمقاولات' },
  customer_detail: { name: 'مؤسسة الأفق للمقاولات', phone: '0791234567', tax_number: '12345678' },
  invoice: { id: 'b7f3f0a2-6d7e-4d1c-8a2b-3c4d5e6f7a8b', invoice_reference: 'INV-2026-001042' },
};
