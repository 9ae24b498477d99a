-- The kind of business of a company (retail, services, restaurant, contracting, industry,
-- freelance, other), asked by the profile gate; '' until the owner chooses one.
ALTER TABLE companies ADD COLUMN business_type TEXT NOT NULL DEFAULT '';
