-- Step 11 of the main database: the constant a of an Intermediate COCOMO estimate when
-- the estimator chose one of their own (fitted to the organisation's completed
-- projects) instead of the mode's published constant; Null for the published one.
ALTER TABLE tocsz_cocomo1 ADD COLUMN foc_sz_coefficient REAL;
