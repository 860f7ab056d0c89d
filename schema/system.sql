-- Users, settings and logs.

CREATE TABLE TA_USUARIOS (
    NOMBRE        nvarchar(50) NOT NULL,
    SISTEMA       nvarchar(30) NOT NULL,  -- the program family that the user may log in to
    Password      nvarchar(255),          -- enciphered by Cifrar
    Administrador bit DEFAULT 0,
    UNegocio      nvarchar(4),
    verproforma   bit DEFAULT 0,
    clasepusa     nvarchar(30),
    GRUPO         nvarchar(30),
    PRIMARY KEY (NOMBRE, SISTEMA)
);

-- The suite's menu entries, and those granted to each user.
CREATE TABLE TA_MENU (
    Menu    nvarchar(50),
    Clave   nvarchar(50),
    Nombre  nvarchar(100),
    Proceso nvarchar(255)
);

CREATE TABLE TA_TAREAS (
    USUARIO nvarchar(50),
    SISTEMA nvarchar(30),
    TAREA   nvarchar(50)
);

CREATE TABLE TA_CONFIGURACION (
    GRUPO           nvarchar(50) NOT NULL DEFAULT 'DATOS',
    CLAVE           nvarchar(200) NOT NULL,
    VALOR           nvarchar(255),
    valoraux        ntext,
    PoliticaNegocio bit DEFAULT 0,
    Descripcion     nvarchar(255),
    PRIMARY KEY (CLAVE, GRUPO)
);

-- Each user's window layouts, one row per stored property.
CREATE TABLE TA_CONFIG_FORM (
    id         int IDENTITY(1, 1) PRIMARY KEY,
    FORMULARIO nvarchar(100),
    USUARIO    nvarchar(50),
    TIPOOBJETO nvarchar(50),
    NOMBRE     nvarchar(50),
    PROPIEDAD  nvarchar(50),
    DATAFIELD  nvarchar(50),
    VALOR      nvarchar(4000)
);
CREATE INDEX IX_CONFIG_FORM_Formulario ON TA_CONFIG_FORM (FORMULARIO, USUARIO);

-- One row per start of a program.
CREATE TABLE Control_Acceso (
    id            int IDENTITY(1, 1) PRIMARY KEY,
    Maquina       nvarchar(255),
    Usuario       nvarchar(255),
    Formulario    nvarchar(255),
    Tarea         nvarchar(255),
    Ingreso       datetime,
    NombreUsuario nvarchar(255)
);

-- One row per failed batch.
CREATE TABLE AUX_ERR (
    Proceso     nvarchar(255),
    fecha       datetime,
    Error       int,
    Descripcion nvarchar(250),
    Sql         ntext,
    PC          nvarchar(255),
    Usuario     nvarchar(255)
);

-- The action log.
CREATE TABLE X_KQ_CPTEACCIONES (
    TC            nvarchar(4),
    IdComprobante nvarchar(30),
    IdComplemento int,
    Tipo_accion   nvarchar(2),    -- A added, M changed, B deleted, ER error
    FECHAHORA     datetime,
    Usuario       nvarchar(255),
    PC            nvarchar(255),
    SYSTEMUSER    nvarchar(255),  -- despite its name, the detail of the action
    Proceso       nvarchar(255),
    ProcesoLote   nvarchar(25),
    Cuenta        nvarchar(15)
);

CREATE TABLE X_KS_CAJAS (
    IDCAJAS     nvarchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION nvarchar(50)
);

CREATE TABLE X_KS_UNIDADNEGOCIO (
    codigo       nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion  nvarchar(50),
    razon_social nvarchar(150),
    Cuit         nvarchar(30),  -- empty when the unit trades under the company's
    PDV          nvarchar(30)
);

CREATE TABLE X_KS_DEPOSITO (
    IDDEPOSITO  nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion nvarchar(50),
    Unidad      nvarchar(4)
);

-- The points of sale that changes to master data are copied to.
CREATE TABLE X_KS_TPV (
    CODIGO              nvarchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION         nvarchar(50),
    Server              nvarchar(255),
    Dbname              nvarchar(128),
    Usuario             nvarchar(128),
    Password            nvarchar(255),
    INTERNET            bit DEFAULT 0,
    BAJA                bit DEFAULT 0,
    CONECTADO           bit DEFAULT 0,
    ULTIMA_DETECCION    datetime,
    PEND_CLIENTES       bit DEFAULT 0,
    PEND_PROVEEDORES    bit DEFAULT 0,
    PEND_TABLAS         bit DEFAULT 0,
    PEND_ARTICULOS      bit DEFAULT 0,
    PEND_PRECIOS        bit DEFAULT 0,
    OL_ExceptoArticulos bit DEFAULT 0,
    OL_ExceptoPrecios   bit DEFAULT 0,
    OL_ExceptoCuentas   bit DEFAULT 0,
    OL_ExceptoTablas    bit DEFAULT 0
);
GO

-- Users who are not administrators reach a confidential table through its SS_ view.
CREATE VIEW SS_X_KS_CAJAS AS SELECT * FROM X_KS_CAJAS
GO
CREATE VIEW SS_X_KS_DEPOSITO AS SELECT * FROM X_KS_DEPOSITO
GO

INSERT INTO X_KS_UNIDADNEGOCIO (codigo, Descripcion, razon_social, Cuit, PDV) VALUES ('   1', 'PLANTA', '', '', '1');
INSERT INTO X_KS_DEPOSITO (IDDEPOSITO, Descripcion, Unidad) VALUES ('   1', 'DEPOSITO CENTRAL', '   1');

-- Dates outside this window are refused.
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES
    ('FECHAOPERDESDE', '01/01/2000'),
    ('FECHAOPERHASTA', '31/12/2099');
