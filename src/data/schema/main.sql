-- Veltrano main database (durako): projects, estimates, master data and project tracking.

-- who saved each estimate last and when; every save raises the version, so that a screen
-- can tell that someone else saved the estimate since it was opened
CREATE TABLE IF NOT EXISTS estimate_versions (
    project_id TEXT COLLATE NOCASE,
    version    INTEGER NOT NULL,
    changed_by TEXT COLLATE NOCASE,
    changed_at TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_estimate_versions_project_id ON estimate_versions (project_id);

-- one row per project estimate: header, estimate results and costing
CREATE TABLE IF NOT EXISTS project (
    foc_sz_project_id         TEXT COLLATE NOCASE NOT NULL UNIQUE,
    foc_sz_project_name       TEXT COLLATE NOCASE,
    foc_sz_project_type       TEXT COLLATE NOCASE,
    foc_sz_project_incharge   TEXT COLLATE NOCASE,
    foc_sz_project_start_date TEXT, -- date
    foc_sz_project_end_date   TEXT, -- date
    foc_et_gl                 TEXT COLLATE NOCASE,
    foc_et_pm                 TEXT COLLATE NOCASE,
    foc_et_est_tech           TEXT COLLATE NOCASE,
    foc_sz_estime             REAL,
    foc_sz_prj_act_enddt      TEXT, -- date
    foc_sz_productivity       REAL,
    foc_sz_prod_type          TEXT COLLATE NOCASE,
    foc_sz_perdays_fp         REAL,
    foc_sz_equi_fp            REAL,
    foc_sz_est_size           REAL,
    foc_sz_pd_cost            REAL,
    foc_sz_cost1              TEXT COLLATE NOCASE,
    foc_sz_cost2              TEXT COLLATE NOCASE,
    foc_sz_cost3              TEXT COLLATE NOCASE,
    foc_sz_cost4              TEXT COLLATE NOCASE,
    foc_sz_cost5              TEXT COLLATE NOCASE,
    foc_sz_cost6              TEXT COLLATE NOCASE,
    foc_sz_cost7              TEXT COLLATE NOCASE,
    foc_sz_cost8              TEXT COLLATE NOCASE,
    foc_sz_cost9              TEXT COLLATE NOCASE,
    foc_sz_cost10             TEXT COLLATE NOCASE,
    foc_sz_qt1                REAL,
    foc_sz_qt2                REAL,
    foc_sz_qt3                REAL,
    foc_sz_qt4                REAL,
    foc_sz_qt5                REAL,
    foc_sz_qt6                REAL,
    foc_sz_qt7                REAL,
    foc_sz_qt8                REAL,
    foc_sz_qt9                REAL,
    foc_sz_qt10               REAL,
    foc_sz_utrt1              REAL,
    foc_sz_utrt2              REAL,
    foc_sz_utrt3              REAL,
    foc_sz_utrt4              REAL,
    foc_sz_utrt5              REAL,
    foc_sz_utrt6              REAL,
    foc_sz_utrt7              REAL,
    foc_sz_utrt8              REAL,
    foc_sz_utrt9              REAL,
    foc_sz_utrt10             REAL
);

-- phases and tasks of each project type; the distinct types are the project types
CREATE TABLE IF NOT EXISTS tocsz_task_master (
    foc_sz_ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    foc_sz_prjtype TEXT COLLATE NOCASE,
    foc_sz_phase   TEXT COLLATE NOCASE,
    foc_sz_task    TEXT COLLATE NOCASE
);

-- code and description of project types, for the tracking reports
CREATE TABLE IF NOT EXISTS projecttype (
    prjtype1 TEXT COLLATE NOCASE,
    prjdesc  TEXT COLLATE NOCASE
);

-- employees of the organisation
CREATE TABLE IF NOT EXISTS emptable (
    empid       INTEGER,
    ename       TEXT COLLATE NOCASE,
    userid      TEXT COLLATE NOCASE,
    password    TEXT COLLATE NOCASE,
    empgroup    TEXT COLLATE NOCASE,
    designation TEXT COLLATE NOCASE,
    location    TEXT COLLATE NOCASE,
    status      TEXT COLLATE NOCASE,
    cname       TEXT COLLATE NOCASE
);

-- which employee works on which project; current while de-allocated date is null
CREATE TABLE IF NOT EXISTS allocation (
    foc_sz_project_id        TEXT COLLATE NOCASE,
    foc_sz_empid             INTEGER,
    foc_sz_allocated_by      INTEGER,
    foc_sz_allocated_date    TEXT, -- date
    foc_sz_de_allocated_date TEXT -- date
);

-- non-working days skipped by scheduling
CREATE TABLE IF NOT EXISTS tocsz_holidays (
    foc_sz_holiday TEXT -- date
);

-- the user's organisation, printed on reports (one row)
CREATE TABLE IF NOT EXISTS tocsz_companydetails (
    foc_sz_companyname TEXT COLLATE NOCASE,
    foc_sz_address     TEXT COLLATE NOCASE
);

-- custom captions: designed caption and the caption shown instead
CREATE TABLE IF NOT EXISTS drk_labels (
    drk_old_label TEXT COLLATE NOCASE,
    drk_new_label TEXT COLLATE NOCASE
);

-- effort comparison rows of the tracking reports, one added per estimate copy
CREATE TABLE IF NOT EXISTS tocet_rp_effcmp (
    focet_prjid TEXT COLLATE NOCASE
);

-- function point components of a project
CREATE TABLE IF NOT EXISTS tocsz_component (
    foc_sz_recno           INTEGER,
    foc_sz_projectid       TEXT COLLATE NOCASE,
    foc_sz_comp_module     TEXT COLLATE NOCASE,
    foc_sz_comp_desc       TEXT COLLATE NOCASE,
    foc_sz_comp_type       TEXT COLLATE NOCASE,
    foc_sz_comp_complexity TEXT COLLATE NOCASE,
    foc_sz_ftrs            INTEGER,
    foc_sz_dets            INTEGER,
    foc_sz_notes           TEXT COLLATE NOCASE
);

-- function point report row of a project: counts, totals, VAF and effort
CREATE TABLE IF NOT EXISTS report_fp (
    projectid        TEXT COLLATE NOCASE,
    eilow            INTEGER,
    eiavg            INTEGER,
    eihigh           INTEGER,
    eolow            INTEGER,
    eoavg            INTEGER,
    eohigh           INTEGER,
    eqlow            INTEGER,
    eqavg            INTEGER,
    eqhigh           INTEGER,
    ilflow           INTEGER,
    ilfavg           INTEGER,
    ilfhigh          INTEGER,
    eiflow           INTEGER,
    eifavg           INTEGER,
    eifhigh          INTEGER,
    eitotal          REAL,
    eototal          REAL,
    eqtotal          REAL,
    ilftotal         REAL,
    eiftotal         REAL,
    T_UnadjFP        REAL,
    VAF_Total        REAL,
    T_AdjFP          REAL,
    FP_PD            REAL,
    PerDays          REAL,
    foc_sz_prod_type TEXT COLLATE NOCASE
);

-- ratings 0-5 of the fourteen general system characteristics of a project
CREATE TABLE IF NOT EXISTS tocsz_vaf (
    foc_sz_projectid        TEXT COLLATE NOCASE,
    foc_sz_data_comm        INTEGER DEFAULT 0,
    foc_sz_distri_data_proc INTEGER DEFAULT 0,
    foc_sz_performance      INTEGER DEFAULT 0,
    foc_sz_config           INTEGER DEFAULT 0,
    foc_sz_trans_rate       INTEGER DEFAULT 0,
    foc_sz_old              INTEGER DEFAULT 0,
    foc_sz_eue              INTEGER DEFAULT 0,
    foc_sz_ou               INTEGER DEFAULT 0,
    foc_sz_complex_proc     INTEGER DEFAULT 0,
    foc_sz_reuse            INTEGER DEFAULT 0,
    foc_sz_inst_ease        INTEGER DEFAULT 0,
    foc_sz_ops_ease         INTEGER DEFAULT 0,
    foc_sz_multi_sites      INTEGER DEFAULT 0,
    foc_sz_facil_chng       INTEGER DEFAULT 0
);

-- guidance texts per general system characteristic, six per name in degree order 0-5
CREATE TABLE IF NOT EXISTS tocsz_vaf_aid (
    foc_sz_gsc  TEXT COLLATE NOCASE,
    foc_sz_desc TEXT COLLATE NOCASE
);

-- Mk II logical transactions of a project with their DETs and entity types referenced
CREATE TABLE IF NOT EXISTS tocsz_fpamk2 (
    foc_sz_proj_id    TEXT COLLATE NOCASE,
    foc_sz_trans_desc TEXT COLLATE NOCASE,
    foc_sz_idets      INTEGER,
    foc_sz_odets      INTEGER,
    foc_sz_etr1       TEXT COLLATE NOCASE,
    foc_sz_etr2       TEXT COLLATE NOCASE,
    foc_sz_etr3       TEXT COLLATE NOCASE,
    foc_sz_etr4       TEXT COLLATE NOCASE,
    foc_sz_etr5       TEXT COLLATE NOCASE,
    foc_sz_etr6       TEXT COLLATE NOCASE,
    foc_sz_etr7       TEXT COLLATE NOCASE,
    foc_sz_etr8       TEXT COLLATE NOCASE,
    foc_sz_etr9       TEXT COLLATE NOCASE,
    foc_sz_etr10      TEXT COLLATE NOCASE
);

-- ratings 0-5 of the twenty Mk II technical complexity characteristics of a project
CREATE TABLE IF NOT EXISTS tocsz_tcaf (
    foc_sz_projectid        TEXT COLLATE NOCASE,
    foc_sz_data_comm        INTEGER,
    foc_sz_distri_data_proc INTEGER,
    foc_sz_performance      INTEGER,
    foc_sz_trans_rate       INTEGER,
    foc_sz_config           INTEGER,
    foc_sz_old              INTEGER,
    foc_sz_eue              INTEGER,
    foc_sz_ou               INTEGER,
    foc_sz_complex_proc     INTEGER,
    foc_sz_reuse            INTEGER,
    foc_sz_inst_ease        INTEGER,
    foc_sz_ops_ease         INTEGER,
    foc_sz_multi_sites      INTEGER,
    foc_sz_facil_chng       INTEGER,
    foc_sz_other_apps       INTEGER,
    foc_sz_security         INTEGER,
    foc_sz_trg_needs        INTEGER,
    foc_sz_third            INTEGER,
    foc_sz_docs             INTEGER,
    foc_sz_usr_defs         INTEGER
);

-- Mk II report row of a project, rebuilt whole on every refresh
CREATE TABLE IF NOT EXISTS report_fpa2 (
    foc_sz_projid TEXT COLLATE NOCASE,
    foc_sz_etrs   INTEGER,
    foc_sz_idets  INTEGER,
    foc_sz_odets  INTEGER,
    foc_sz_prod   REAL,
    foc_sz_tcaf   REAL,
    foc_sz_fpi    REAL,
    foc_sz_pd     REAL
);

-- objects (screens, reports, 3GL components) of an object point project
CREATE TABLE IF NOT EXISTS tocsz_obj (
    foc_sz_prj_id     TEXT COLLATE NOCASE,
    foc_sz_obj_type   TEXT COLLATE NOCASE,
    foc_sz_obj_module TEXT COLLATE NOCASE,
    foc_sz_obj_name   TEXT COLLATE NOCASE,
    foc_sz_complexity TEXT COLLATE NOCASE,
    foc_sz_reuse      REAL
);

-- object point report row of a project: counts, object points, NOP and effort
CREATE TABLE IF NOT EXISTS report_objectpoints (
    projectid          TEXT COLLATE NOCASE,
    ScreenLow          INTEGER,
    ScreenMedium       INTEGER,
    ScreenHigh         INTEGER,
    ReportLow          INTEGER,
    ReportMedium       INTEGER,
    ReportHigh         INTEGER,
    CompHigh           INTEGER,
    ScreenObjectPoints REAL,
    ReportObjectPoints REAL,
    CompObjectPoints   REAL,
    TotalObjectPoints  REAL,
    NewObjectPoints    REAL,
    reuse              REAL,
    Product            REAL,
    EffortPerMonth     REAL,
    effort_unit        TEXT COLLATE NOCASE -- "Person Hours" or "Person Days", with the effort
);

-- process elements of a software size unit project, keyed by project name
CREATE TABLE IF NOT EXISTS ssu_dtls (
    ssu_prjname TEXT COLLATE NOCASE,
    ssu_module  TEXT COLLATE NOCASE,
    ssu_pe      TEXT COLLATE NOCASE,
    ssu_nature  TEXT COLLATE NOCASE,
    ssu_nde     INTEGER,
    ssu_ade     INTEGER,
    ssu_cde     INTEGER
);

-- software size unit estimate of a project: size, phases, productivities, weights
CREATE TABLE IF NOT EXISTS ssu_summary (
    ssu_prjname    TEXT COLLATE NOCASE,
    ssu_size       REAL,
    ssu_req_name   TEXT COLLATE NOCASE,
    ssu_des_name   TEXT COLLATE NOCASE,
    ssu_const_name TEXT COLLATE NOCASE,
    ssu_tst_name   TEXT COLLATE NOCASE,
    ssu_req_prod   TEXT COLLATE NOCASE,
    ssu_des_prod   TEXT COLLATE NOCASE,
    ssu_const_prod TEXT COLLATE NOCASE,
    ssu_tst_prod   TEXT COLLATE NOCASE,
    ssu_time_unit  TEXT COLLATE NOCASE,
    ssu_tot_effort TEXT COLLATE NOCASE,
    ssu_wtade      REAL,
    ssu_wtcde      REAL
);

-- use cases of a use case point project with their actors
CREATE TABLE IF NOT EXISTS tocsz_usecase_list (
    foc_sz_project_id     TEXT COLLATE NOCASE,
    foc_sz_use_module     TEXT COLLATE NOCASE,
    foc_sz_Usecase_Desc   TEXT COLLATE NOCASE,
    foc_sz_Usecase_Type   TEXT COLLATE NOCASE,
    foc_sz_complexity     TEXT COLLATE NOCASE,
    foc_sz_actors_simple  INTEGER,
    foc_sz_actors_average INTEGER,
    foc_sz_actors_complex INTEGER,
    foc_sz_productivity   REAL
);

-- ratings 0-5 of the technical factors T1-T13 of a use case point project
CREATE TABLE IF NOT EXISTS tocsz_tf (
    foc_sz_project_id    TEXT COLLATE NOCASE,
    foc_sz_distri_sys    INTEGER,
    foc_sz_resp_adj      INTEGER,
    foc_sz_eue           INTEGER,
    foc_sz_compl_proc    INTEGER,
    foc_sz_reuse_code    INTEGER,
    foc_sz_easy_install  INTEGER,
    foc_sz_easy_use      INTEGER,
    foc_sz_portable      INTEGER,
    foc_sz_easy_change   INTEGER,
    foc_sz_concurrent    INTEGER,
    foc_sz_secuirity     INTEGER,
    foc_sz_third_parties INTEGER,
    foc_sz_spl_training  INTEGER
);

-- ratings 0-5 of the environmental factors E1-E8 of a use case point project
CREATE TABLE IF NOT EXISTS tocsz_ef (
    foc_sz_project_id TEXT COLLATE NOCASE,
    foc_sz_rup        INTEGER,
    foc_sz_app_exp    INTEGER,
    foc_sz_ooe        INTEGER,
    foc_sz_lac        INTEGER,
    foc_sz_motivation INTEGER,
    foc_sz_stable_req INTEGER,
    foc_sz_ptw        INTEGER,
    foc_sz_dpl        INTEGER
);

-- use case points summary row of a project
CREATE TABLE IF NOT EXISTS report_usecase (
    Project_Id      TEXT COLLATE NOCASE,
    Actors_Simple   INTEGER,
    Actors_Avg      INTEGER,
    Actors_Complex  INTEGER,
    UseCase_Simple  INTEGER,
    UseCase_Avg     INTEGER,
    UseCase_Complex INTEGER,
    Actors_UAW      REAL,
    UseCase_UAW     REAL,
    Total_UUCP      REAL,
    tech_factors    REAL,
    envi_factors    REAL,
    aucp            REAL,
    Product         REAL,
    Effort_Req      REAL,
    effort_unit     TEXT COLLATE NOCASE -- "Person Hours" or "Person Days", with the effort
);

-- names and weights of the use case technical and environmental factors (one row)
CREATE TABLE IF NOT EXISTS tocsz_ucwts (
    ucwts_tf1  TEXT COLLATE NOCASE,
    ucwts_tf2  TEXT COLLATE NOCASE,
    ucwts_tf3  TEXT COLLATE NOCASE,
    ucwts_tf4  TEXT COLLATE NOCASE,
    ucwts_tf5  TEXT COLLATE NOCASE,
    ucwts_tf6  TEXT COLLATE NOCASE,
    ucwts_tf7  TEXT COLLATE NOCASE,
    ucwts_tf8  TEXT COLLATE NOCASE,
    ucwts_tf9  TEXT COLLATE NOCASE,
    ucwts_tf10 TEXT COLLATE NOCASE,
    ucwts_tf11 TEXT COLLATE NOCASE,
    ucwts_tf12 TEXT COLLATE NOCASE,
    ucwts_tf13 TEXT COLLATE NOCASE,
    ucwts_tw1  REAL,
    ucwts_tw2  REAL,
    ucwts_tw3  REAL,
    ucwts_tw4  REAL,
    ucwts_tw5  REAL,
    ucwts_tw6  REAL,
    ucwts_tw7  REAL,
    ucwts_tw8  REAL,
    ucwts_tw9  REAL,
    ucwts_tw10 REAL,
    ucwts_tw11 REAL,
    ucwts_tw12 REAL,
    ucwts_tw13 REAL,
    ucwts_ef1  TEXT COLLATE NOCASE,
    ucwts_ef2  TEXT COLLATE NOCASE,
    ucwts_ef3  TEXT COLLATE NOCASE,
    ucwts_ef4  TEXT COLLATE NOCASE,
    ucwts_ef5  TEXT COLLATE NOCASE,
    ucwts_ef6  TEXT COLLATE NOCASE,
    ucwts_ef7  TEXT COLLATE NOCASE,
    ucwts_ef8  TEXT COLLATE NOCASE,
    ucwts_ew1  REAL,
    ucwts_ew2  REAL,
    ucwts_ew3  REAL,
    ucwts_ew4  REAL,
    ucwts_ew5  REAL,
    ucwts_ew6  REAL,
    ucwts_ew7  REAL,
    ucwts_ew8  REAL
);

-- components of a LOC project with their three-point line counts
CREATE TABLE IF NOT EXISTS tocsz_loc (
    projid          TEXT COLLATE NOCASE,
    foc_sz_mod_name TEXT COLLATE NOCASE,
    foc_sz_cmp_name TEXT COLLATE NOCASE,
    foc_sz_cmp_type TEXT COLLATE NOCASE,
    foc_min_loc     INTEGER,
    foc_sz_lk_loc   REAL,
    foc_sz_max_loc  INTEGER,
    foc_sz_exp_loc  INTEGER
);

-- estimated tasks of a task-based project, three-point efforts in person-days
CREATE TABLE IF NOT EXISTS tocsz_task_values (
    foc_sz_project_id  TEXT COLLATE NOCASE,
    foc_sz_task_module TEXT COLLATE NOCASE,
    foc_sz_task_name   TEXT COLLATE NOCASE,
    foc_sz_phase_name  TEXT COLLATE NOCASE,
    foc_sz_optimistic  REAL,
    foc_sz_mostlikely  REAL,
    foc_sz_pessimistic REAL,
    foc_sz_average     REAL
);

-- task report row of a project: expected effort per standard phase
CREATE TABLE IF NOT EXISTS report_taskestimator (
    Project_Id TEXT COLLATE NOCASE,
    EPI        REAL,
    ERA        REAL,
    ESRS       REAL,
    EDesg      REAL,
    EPP        REAL,
    EConst     REAL,
    ETP        REAL,
    EUT        REAL,
    EInteg     REAL,
    EIT        REAL,
    ETraining  REAL,
    EReview    REAL,
    est        REAL,
    EPC        REAL,
    EDoc       REAL,
    EUAccep    REAL,
    EPD        REAL
);

-- Intermediate COCOMO record of a project: size, mode, cost driver ratings, effort
CREATE TABLE IF NOT EXISTS tocsz_cocomo1 (
    foc_sz_prjno    TEXT COLLATE NOCASE,
    foc_sz_loc      INTEGER,
    foc_sz_prj_type TEXT COLLATE NOCASE,
    foc_sz_rsr      TEXT COLLATE NOCASE,
    foc_sz_ds       TEXT COLLATE NOCASE,
    foc_sz_pc       TEXT COLLATE NOCASE,
    foc_sz_etc      TEXT COLLATE NOCASE,
    foc_sz_msc      TEXT COLLATE NOCASE,
    foc_sz_vmv      TEXT COLLATE NOCASE,
    foc_sz_ctt      TEXT COLLATE NOCASE,
    foc_sz_ac       TEXT COLLATE NOCASE,
    foc_sz_ae       TEXT COLLATE NOCASE,
    foc_sz_prc      TEXT COLLATE NOCASE,
    foc_sz_vmc      TEXT COLLATE NOCASE,
    foc_sz_le       TEXT COLLATE NOCASE,
    foc_sz_mpp      TEXT COLLATE NOCASE,
    foc_sz_st       TEXT COLLATE NOCASE,
    foc_sz_dc       TEXT COLLATE NOCASE,
    foc_sz_effort   REAL
);

-- software test units record of a project
CREATE TABLE IF NOT EXISTS tocsz_tstpts (
    foc_sz_project_id   TEXT COLLATE NOCASE,
    foc_sz_size         REAL,
    foc_sz_tech         TEXT COLLATE NOCASE,
    foc_sz_aptype       TEXT COLLATE NOCASE,
    foc_sz_apwt         REAL,
    foc_sz_lang         TEXT COLLATE NOCASE,
    foc_sz_langwt       REAL,
    foc_sz_convfactor   REAL,
    foc_sz_vaf          REAL,
    foc_sz_tstpts       REAL,
    foc_ut_desc         TEXT COLLATE NOCASE,
    foc_it_desc         TEXT COLLATE NOCASE,
    foc_st_desc         TEXT COLLATE NOCASE,
    foc_at_desc         TEXT COLLATE NOCASE,
    foc_ldt_desc        TEXT COLLATE NOCASE,
    foc_pt_desc         TEXT COLLATE NOCASE,
    foc_stt_desc        TEXT COLLATE NOCASE,
    foc_eet_desc        TEXT COLLATE NOCASE,
    foc_ft_desc         TEXT COLLATE NOCASE,
    foc_nt_desc         TEXT COLLATE NOCASE,
    foc_sz_utwt         REAL,
    foc_sz_itwt         REAL,
    foc_sz_stwt         REAL,
    foc_sz_atwt         REAL,
    foc_sz_ldtwt        REAL,
    foc_sz_ptwt         REAL,
    foc_sz_sttwt        REAL,
    foc_sz_eetwt        REAL,
    foc_sz_ftwt         REAL,
    foc_sz_ntwt         REAL,
    foc_sz_tools        INTEGER, -- 0/1
    foc_sz_toolswt      REAL,
    foc_sz_productivity REAL,
    foc_sz_effort       REAL
);

-- default tests and their weights in slot order, plus the "Tools" weight
CREATE TABLE IF NOT EXISTS tocsz_tstwts (
    foc_sz_test  TEXT COLLATE NOCASE,
    foc_sz_tstwt REAL
);

-- application types and their test weights
CREATE TABLE IF NOT EXISTS tocsz_aptypes (
    foc_sz_aptype TEXT COLLATE NOCASE,
    foc_sz_apwt   REAL
);

-- programming languages and their test weights
CREATE TABLE IF NOT EXISTS tocsz_langs (
    foc_sz_lang   TEXT COLLATE NOCASE,
    foc_sz_langwt REAL
);

-- cost item master: description and unit cost
CREATE TABLE IF NOT EXISTS tocsz_cost_items (
    foc_sz_cst_itm_id   INTEGER,
    foc_sz_cst_itm_desc TEXT COLLATE NOCASE,
    foc_sz_cst_itm_utrt REAL
);

-- cost report row of a project, rewritten at each print
CREATE TABLE IF NOT EXISTS report_costing (
    foc_sz_project_id TEXT COLLATE NOCASE,
    foc_sz_cost1      TEXT COLLATE NOCASE,
    foc_sz_cost2      TEXT COLLATE NOCASE,
    foc_sz_cost3      TEXT COLLATE NOCASE,
    foc_sz_cost4      TEXT COLLATE NOCASE,
    foc_sz_cost5      TEXT COLLATE NOCASE,
    foc_sz_cost6      TEXT COLLATE NOCASE,
    foc_sz_cost7      TEXT COLLATE NOCASE,
    foc_sz_cost8      TEXT COLLATE NOCASE,
    foc_sz_cost9      TEXT COLLATE NOCASE,
    foc_sz_cost10     TEXT COLLATE NOCASE,
    foc_sz_utrt1      REAL,
    foc_sz_utrt2      REAL,
    foc_sz_utrt3      REAL,
    foc_sz_utrt4      REAL,
    foc_sz_utrt5      REAL,
    foc_sz_utrt6      REAL,
    foc_sz_utrt7      REAL,
    foc_sz_utrt8      REAL,
    foc_sz_utrt9      REAL,
    foc_sz_utrt10     REAL,
    foc_sz_qt1        REAL,
    foc_sz_qt2        REAL,
    foc_sz_qt3        REAL,
    foc_sz_qt4        REAL,
    foc_sz_qt5        REAL,
    foc_sz_qt6        REAL,
    foc_sz_qt7        REAL,
    foc_sz_qt8        REAL,
    foc_sz_qt9        REAL,
    foc_sz_qt10       REAL,
    foc_sz_amt1       REAL,
    foc_sz_amt2       REAL,
    foc_sz_amt3       REAL,
    foc_sz_amt4       REAL,
    foc_sz_amt5       REAL,
    foc_sz_amt6       REAL,
    foc_sz_amt7       REAL,
    foc_sz_amt8       REAL,
    foc_sz_amt9       REAL,
    foc_sz_amt10      REAL,
    foc_sz_pd_cost    REAL,
    foc_sz_estime     REAL,
    foc_sz_eff_cost   REAL,
    foc_sz_tot_cost   REAL
);

-- high level schedule of a project: start date, phase efforts, team sizes
CREATE TABLE IF NOT EXISTS schedule (
    foc_sz_project_id TEXT COLLATE NOCASE,
    foc_sz_prj_stdt   TEXT, -- date
    foc_sz_kickoff    REAL,
    foc_sz_reqs       REAL,
    foc_sz_design     REAL,
    foc_sz_const      REAL,
    foc_sz_test       REAL,
    foc_sz_docs       REAL,
    foc_sz_trg        REAL,
    foc_sz_close      REAL,
    foc_sz_anals      INTEGER,
    foc_sz_pgmrs      INTEGER,
    foc_sz_eff_pd     REAL
);

-- activity template of the detailed schedule, 54 rows in stored order
CREATE TABLE IF NOT EXISTS tocsz_sched_master (
    foc_sz_task       TEXT COLLATE NOCASE,
    foc_sz_percentage REAL
);

-- ISBSG benchmark comparison of a function point project, written at print
CREATE TABLE IF NOT EXISTS tocsz_isbsg (
    foc_sz_project_id   TEXT COLLATE NOCASE,
    foc_sz_project_name TEXT COLLATE NOCASE,
    foc_sz_fp           REAL,
    foc_sz_team         INTEGER,
    foc_sz_gen          TEXT COLLATE NOCASE,
    foc_sz_mf           TEXT COLLATE NOCASE,
    foc_sz_mr           TEXT COLLATE NOCASE,
    foc_sz_dt           TEXT COLLATE NOCASE,
    foc_sz_tgl          TEXT COLLATE NOCASE,
    foc_sz_fgl          TEXT COLLATE NOCASE,
    foc_sz_en           TEXT COLLATE NOCASE,
    foc_sz_nd           TEXT COLLATE NOCASE
);

-- estimated effort of a project distributed over its phases
CREATE TABLE IF NOT EXISTS tcdrk_eff_dist (
    tocpm_projid TEXT COLLATE NOCASE,
    tocpm_phase  TEXT COLLATE NOCASE,
    tocpm_pd     REAL
);

-- periods worked by an employee on a day
CREATE TABLE IF NOT EXISTS timesheets (
    ts_slno        INTEGER PRIMARY KEY AUTOINCREMENT,
    ts_empid       INTEGER,
    ts_prjid       TEXT COLLATE NOCASE,
    ts_fordate     TEXT, -- date
    ts_module      TEXT COLLATE NOCASE,
    ts_component   TEXT COLLATE NOCASE,
    ts_description TEXT COLLATE NOCASE,
    ts_task        TEXT COLLATE NOCASE,
    ts_timefrom    TEXT, -- time
    ts_timeto      TEXT, -- time
    ts_totaltime   REAL
);

-- the frozen date: timesheets up to it cannot be changed (one row)
CREATE TABLE IF NOT EXISTS lock (
    ldate TEXT -- date
);

-- work breakdown elements of a project with their allocation and progress
CREATE TABLE IF NOT EXISTS tocsz_pro_component (
    foc_wbs_id                     TEXT COLLATE NOCASE,
    foc_wbs_module                 TEXT COLLATE NOCASE,
    foc_wbs_com_name               TEXT COLLATE NOCASE,
    foc_wbs_com_type               TEXT COLLATE NOCASE,
    foc_wbs_com_est_attribute      TEXT COLLATE NOCASE,
    foc_wbs_com_est_size           REAL,
    foc_wbs_com_effort             REAL,
    foc_wbs_com_phase              TEXT COLLATE NOCASE,
    foc_wbs_com_task               TEXT COLLATE NOCASE,
    foc_wbs_review                 INTEGER, -- 0/1
    foc_wbs_Unittesting            INTEGER, -- 0/1
    foc_wbs_integration            INTEGER, -- 0/1
    foc_construction_empid         TEXT COLLATE NOCASE,
    foc_review_empid               TEXT COLLATE NOCASE,
    foc_unittesting_empid          TEXT COLLATE NOCASE,
    foc_integration_empid          TEXT COLLATE NOCASE,
    foc_construction_sch_startdate TEXT, -- date
    foc_review_sch_startdate       TEXT, -- date
    foc_unittesting_sch_startdate  TEXT, -- date
    foc_integration_sch_startdate  TEXT, -- date
    foc_construction_act_enddate   TEXT, -- date
    foc_review_act_enddate         TEXT, -- date
    foc_unittesting_act_enddate    TEXT, -- date
    foc_integration_act_enddate    TEXT, -- date
    foc_wbs_com_act_attribute      TEXT COLLATE NOCASE,
    foc_wbs_com_act_size           REAL
);

-- size attribute names of work breakdown elements
CREATE TABLE IF NOT EXISTS tocsz_attributes (
    foc_pm_attrib TEXT COLLATE NOCASE
);

-- component type names of work breakdown elements and defects
CREATE TABLE IF NOT EXISTS tocsz_comp_types (
    foc_pm_comp_type TEXT COLLATE NOCASE
);

-- defects reported against the work breakdown of a project
CREATE TABLE IF NOT EXISTS tocbm_bug (
    focbm_id                        INTEGER PRIMARY KEY AUTOINCREMENT,
    focbm_projectid                 TEXT COLLATE NOCASE,
    focbm_module                    TEXT COLLATE NOCASE,
    focbm_componentname             TEXT COLLATE NOCASE,
    focbm_com_type                  TEXT COLLATE NOCASE,
    foc_bm_bug_desc                 TEXT COLLATE NOCASE,
    focbm_com_phase                 TEXT COLLATE NOCASE,
    focbm_com_task                  TEXT COLLATE NOCASE,
    focbm_reportedby                TEXT COLLATE NOCASE,
    focbm_reportingdate             TEXT, -- date
    focbm_analyzed_sch_startdate    TEXT, -- date
    focbm_fixed_sch_startdate       TEXT, -- date
    focbm_review_sch_startdate      TEXT, -- date
    focbm_unittesting_sch_startdate TEXT, -- date
    focbm_analyzed_act_enddate      TEXT, -- date
    focbm_fixed_act_enddate         TEXT, -- date
    focbm_review_act_enddate        TEXT, -- date
    focbm_unittesting_act_enddate   TEXT, -- date
    focbm_analyzed_empid            INTEGER,
    focbm_fixed_empid               INTEGER,
    focbm_unittesting_empid         INTEGER,
    focbm_bugcategory               TEXT COLLATE NOCASE
);

-- defect categories with their origin and severity
CREATE TABLE IF NOT EXISTS tocbm_bug_type (
    focbm_real_bug     TEXT COLLATE NOCASE,
    focbm_bug_source   TEXT COLLATE NOCASE,
    focbm_bug_severity TEXT COLLATE NOCASE
);

-- change requests of a project with the people and dates of their resolution
CREATE TABLE IF NOT EXISTS toccm_chgmgr (
    foccm_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    foccm_project_id           TEXT COLLATE NOCASE,
    focm_chm_id                TEXT COLLATE NOCASE,
    foccm_module               TEXT COLLATE NOCASE,
    focm_chm_desc              TEXT COLLATE NOCASE,
    foccm_reportedby           TEXT COLLATE NOCASE,
    foccm_reportingdate        TEXT, -- date
    foccm_chmcategory          TEXT COLLATE NOCASE,
    foccm_analyzedby           INTEGER,
    foccm_fixedby              INTEGER,
    foccm_chmtestedby          INTEGER,
    foccm_analyzed_est_stdate  TEXT, -- date
    foccm_analyzed_est_enddate TEXT, -- date
    foccm_analyzed_act_stdate  TEXT, -- date
    foccm_analyzed_act_enddate TEXT, -- date
    foccm_fixed_estt_stdate    TEXT, -- date
    foccm_fixed_est_enddate    TEXT, -- date
    foccm_fixed_act_stdate     TEXT, -- date
    foccm_fixed_act_enddate    TEXT, -- date
    foccm_Test_est_stdt        TEXT, -- date
    foccm_Test_est_enddt       TEXT, -- date
    foccm_Test_act_stdt        TEXT, -- date
    foccm_Test_act_enddt       TEXT, -- date
    foccm_act_attr             TEXT COLLATE NOCASE,
    foccm_cancelled            INTEGER, -- 0/1
    foccm_chmclosedon          TEXT -- date
);

-- change request categories and their impact
CREATE TABLE IF NOT EXISTS toccm_chmcategory (
    foccm_chm_category TEXT COLLATE NOCASE,
    focm_chm_impact    TEXT COLLATE NOCASE
);

-- lookup indexes
-- Composite keys lead with the item's own name, not the project: an index led by the
-- project would hand back a project's rows in key order instead of the order they were
-- stored in, which the entry lists show. Project-only lookups use the one-column index.
-- projects whose staged estimation figures are out of date (noted by triggers, step 7)
CREATE TABLE IF NOT EXISTS estimation_changed (
    prjid TEXT COLLATE NOCASE PRIMARY KEY
);

-- the generation of the last estimation-data refresh: the report database that holds
-- the same generation was staged from this database, and is current but for the
-- projects in estimation_changed
CREATE TABLE IF NOT EXISTS estimation_refresh (
    generation TEXT
);

CREATE INDEX IF NOT EXISTS ix_emptable_empid ON emptable (empid);
CREATE INDEX IF NOT EXISTS ix_allocation_foc_sz_empid ON allocation (foc_sz_empid);
CREATE INDEX IF NOT EXISTS ix_drk_labels_drk_old_label ON drk_labels (drk_old_label);
CREATE INDEX IF NOT EXISTS ix_tocet_rp_effcmp_focet_prjid ON tocet_rp_effcmp (focet_prjid);
CREATE INDEX IF NOT EXISTS ix_tocsz_component_foc_sz_projectid ON tocsz_component (foc_sz_projectid);
CREATE INDEX IF NOT EXISTS ix_tocsz_component_foc_sz_comp_desc_foc_sz_comp_module_foc_sz_projectid ON tocsz_component (foc_sz_comp_desc, foc_sz_comp_module, foc_sz_projectid);
CREATE INDEX IF NOT EXISTS ix_report_fp_projectid ON report_fp (projectid);
CREATE INDEX IF NOT EXISTS ix_tocsz_vaf_foc_sz_projectid ON tocsz_vaf (foc_sz_projectid);
CREATE INDEX IF NOT EXISTS ix_tocsz_fpamk2_foc_sz_proj_id ON tocsz_fpamk2 (foc_sz_proj_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_fpamk2_foc_sz_trans_desc_foc_sz_proj_id ON tocsz_fpamk2 (foc_sz_trans_desc, foc_sz_proj_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_tcaf_foc_sz_projectid ON tocsz_tcaf (foc_sz_projectid);
CREATE INDEX IF NOT EXISTS ix_report_fpa2_foc_sz_projid ON report_fpa2 (foc_sz_projid);
CREATE INDEX IF NOT EXISTS ix_tocsz_obj_foc_sz_prj_id ON tocsz_obj (foc_sz_prj_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_obj_foc_sz_obj_name_foc_sz_obj_module_foc_sz_obj_type_foc_sz_prj_id ON tocsz_obj (foc_sz_obj_name, foc_sz_obj_module, foc_sz_obj_type, foc_sz_prj_id);
CREATE INDEX IF NOT EXISTS ix_report_objectpoints_projectid ON report_objectpoints (projectid);
CREATE INDEX IF NOT EXISTS ix_ssu_dtls_ssu_prjname ON ssu_dtls (ssu_prjname);
CREATE INDEX IF NOT EXISTS ix_ssu_dtls_ssu_pe_ssu_module_ssu_nature_ssu_prjname ON ssu_dtls (ssu_pe, ssu_module, ssu_nature, ssu_prjname);
CREATE INDEX IF NOT EXISTS ix_ssu_summary_ssu_prjname ON ssu_summary (ssu_prjname);
CREATE INDEX IF NOT EXISTS ix_tocsz_usecase_list_foc_sz_project_id ON tocsz_usecase_list (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_usecase_list_foc_sz_usecase_desc_foc_sz_project_id ON tocsz_usecase_list (foc_sz_Usecase_Desc, foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_tf_foc_sz_project_id ON tocsz_tf (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_ef_foc_sz_project_id ON tocsz_ef (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_report_usecase_project_id ON report_usecase (Project_Id);
CREATE INDEX IF NOT EXISTS ix_tocsz_loc_projid ON tocsz_loc (projid);
CREATE INDEX IF NOT EXISTS ix_tocsz_loc_foc_sz_cmp_name_foc_sz_mod_name_projid ON tocsz_loc (foc_sz_cmp_name, foc_sz_mod_name, projid);
CREATE INDEX IF NOT EXISTS ix_tocsz_task_values_foc_sz_project_id ON tocsz_task_values (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_task_values_foc_sz_task_name_foc_sz_phase_name_foc_sz_project_id ON tocsz_task_values (foc_sz_task_name, foc_sz_phase_name, foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_report_taskestimator_project_id ON report_taskestimator (Project_Id);
CREATE INDEX IF NOT EXISTS ix_tocsz_cocomo1_foc_sz_prjno ON tocsz_cocomo1 (foc_sz_prjno);
CREATE INDEX IF NOT EXISTS ix_tocsz_tstpts_foc_sz_project_id ON tocsz_tstpts (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_cost_items_foc_sz_cst_itm_desc ON tocsz_cost_items (foc_sz_cst_itm_desc);
CREATE INDEX IF NOT EXISTS ix_report_costing_foc_sz_project_id ON report_costing (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_schedule_foc_sz_project_id ON schedule (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_isbsg_foc_sz_project_id ON tocsz_isbsg (foc_sz_project_id);
CREATE INDEX IF NOT EXISTS ix_tcdrk_eff_dist_tocpm_projid ON tcdrk_eff_dist (tocpm_projid);
CREATE INDEX IF NOT EXISTS ix_tcdrk_eff_dist_tocpm_phase ON tcdrk_eff_dist (tocpm_phase);
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_empid_ts_fordate ON timesheets (ts_empid, ts_fordate);
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_prjid ON timesheets (ts_prjid);
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_component_ts_module ON timesheets (ts_component, ts_module);
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_description ON timesheets (ts_description);
CREATE INDEX IF NOT EXISTS ix_tocsz_pro_component_foc_wbs_id ON tocsz_pro_component (foc_wbs_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_pro_component_foc_wbs_com_name_foc_wbs_module_foc_wbs_com_phase_foc_wbs_com_task_foc_wbs_id ON tocsz_pro_component (foc_wbs_com_name, foc_wbs_module, foc_wbs_com_phase, foc_wbs_com_task, foc_wbs_id);
CREATE INDEX IF NOT EXISTS ix_tocsz_pro_component_foc_wbs_com_act_attribute ON tocsz_pro_component (foc_wbs_com_act_attribute);
CREATE INDEX IF NOT EXISTS ix_tocbm_bug_focbm_projectid ON tocbm_bug (focbm_projectid);
CREATE INDEX IF NOT EXISTS ix_tocbm_bug_focbm_componentname_focbm_module_focbm_com_phase_focbm_com_task_focbm_projectid ON tocbm_bug (focbm_componentname, focbm_module, focbm_com_phase, focbm_com_task, focbm_projectid);
CREATE INDEX IF NOT EXISTS ix_tocbm_bug_focbm_bugcategory ON tocbm_bug (focbm_bugcategory);
CREATE INDEX IF NOT EXISTS ix_toccm_chgmgr_foccm_project_id ON toccm_chgmgr (foccm_project_id);
CREATE INDEX IF NOT EXISTS ix_toccm_chgmgr_focm_chm_id_foccm_project_id ON toccm_chgmgr (focm_chm_id, foccm_project_id);
CREATE INDEX IF NOT EXISTS ix_toccm_chgmgr_foccm_chmcategory ON toccm_chgmgr (foccm_chmcategory);
